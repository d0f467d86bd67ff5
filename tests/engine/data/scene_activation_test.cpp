// Asynchronous scene loads with activation held back: the load waits at 0.9
// with the current scene in place until the caller allows the activation, which
// then happens once, at the end of that frame. Lockstep, so every frame is fixed.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/world.hpp"
#include "engine/data/content.hpp"
#include "engine/data/scene_manager.hpp"
#include "tests/support/lockstep.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

constexpr float kDt = 1.0f / 60.0f;

class SceneActivationTest : public ::testing::Test {
 protected:
  SceneActivationTest() {
    dir.write("content/scenes/a.json", R"({"name": "A", "objects": [{"name": "InA"}]})");
    dir.write("content/scenes/b.json", R"({"name": "B", "objects": [{"name": "InB"}]})");
    dir.write("content/scenes/bad.json", R"({"name": "Bad", "objects": [{"name": "X", "components": [{"type": "NoSuchType"}]}]})");
    engine::Content::get().setRoot(dir.path() / "content");
    scenes.setBuildList({{"A", "scenes/a.json", ""}, {"B", "scenes/b.json", ""}, {"Bad", "scenes/bad.json", ""}});
    scenes.loadNow("A");
  }
  ~SceneActivationTest() override { engine::Content::get().clear(); }

  testing_support::Lockstep lockstep;
  testing_support::TempDir dir{"vont-scene-activation"};
  engine::World world;
  engine::SceneManager& scenes = engine::SceneManager::of(world);
};

TEST_F(SceneActivationTest, AHeldBackLoadWaitsAt90PercentUntilReleasedThenActivatesOnce) {
  struct Step {
    bool release;  // allow the activation before this frame
    float progress;
    bool done;
    const char* scene;
  };
  const Step steps[] = {
      {false, 0.5f, false, "A"},  // parsing
      {false, 0.9f, false, "A"},  // built and ready: held
      {false, 0.9f, false, "A"},
      {false, 0.9f, false, "A"},
      {true, 1, true, "B"},       // released: in at the end of this frame
      {true, 1, true, "B"},       // released again: nothing more
  };
  auto load = scenes.loadSceneAsync("B", false);
  ASSERT_FALSE(load->allowSceneActivation);
  int i = 0;
  for (const Step& s : steps) {
    if (s.release) load->allowSceneActivation = true;
    world.frame(kDt);
    EXPECT_FLOAT_EQ(load->progress, s.progress) << "frame " << i;
    EXPECT_EQ(load->done, s.done) << "frame " << i;
    EXPECT_EQ(scenes.activeSceneName(), s.scene) << "frame " << i;
    EXPECT_EQ(scenes.loading(), !s.done) << "frame " << i;
    ++i;
  }
  EXPECT_NE(world.find("InB"), nullptr);
  EXPECT_EQ(scenes.loadsDone(), 2u) << "the start and one activation";
}

TEST_F(SceneActivationTest, ALoadAllowedFromTheStartIsInOnItsSecondFrame) {
  auto load = scenes.loadSceneAsync(1);
  EXPECT_TRUE(load->allowSceneActivation);
  world.frame(kDt);
  EXPECT_FALSE(load->done);
  world.frame(kDt);
  EXPECT_TRUE(load->done);
  EXPECT_EQ(scenes.activeSceneName(), "B");
}

TEST_F(SceneActivationTest, ASceneThatFailsToBuildEndsAHeldLoadAtOnce) {
  auto load = scenes.loadSceneAsync("Bad", false);
  world.frames(2, kDt);
  EXPECT_TRUE(load->done);
  EXPECT_FALSE(scenes.loading());
  EXPECT_EQ(scenes.activeSceneName(), "A");
  auto missing = scenes.loadSceneAsync("Missing", false);
  EXPECT_TRUE(missing->done);
}

TEST_F(SceneActivationTest, ARoutineWaitingOnAHeldLoadKeepsWaitingWhileItIsHeld) {
  struct Waiter : engine::Behaviour {
    engine::SceneLoadHandle load;
    bool* resumed = nullptr;
    engine::Routine wait() {
      co_await load;
      *resumed = true;
    }
  };
  bool resumed = false;
  engine::SceneLoadHandle load = scenes.loadSceneAsync("B", false);
  // The waiter lives in the scene being replaced, so it ends with the activation.
  auto& waiter = world.create("Waiter").add<Waiter>();
  waiter.load = load;
  waiter.resumed = &resumed;
  waiter.startRoutine(waiter.wait());
  world.frames(5, kDt);
  EXPECT_FLOAT_EQ(load->progress, 0.9f);
  EXPECT_FALSE(resumed);
  load->allowSceneActivation = true;
  world.frame(kDt);
  EXPECT_TRUE(load->done);
  EXPECT_EQ(world.find("Waiter"), nullptr);
}

}  // namespace
