// The small scene behaviours as scene files configure them: every field by its
// written name, and the named method that animation events and buttons reach.

#include <gtest/gtest.h>

#include "engine/anim/animator.hpp"
#include "engine/core/world.hpp"
#include "engine/data/registry.hpp"
#include "engine/data/scene_file.hpp"
#include "engine/input/cursor.hpp"
#include "game/common/cursor_lock_hide.hpp"
#include "game/common/disable_animator.hpp"
#include "game/common/tween_effects.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

// The JSON gives these components the keys and values a scene file would, so renaming a field's
// written name shows up here as a load error or a wrong value. Cam's target is given by the id
// "t", which belongs to the object named Target.
TEST(SceneBehaviours, LoadFromSceneFilesByTheirFieldNames) {
  testing_support::TempDir dir{"vont-common-scene"};
  engine::Content content;
  content.mount(std::make_shared<engine::DirectorySource>(dir.path()));
  engine::SceneFiles files{content};
  dir.write("scene.json", R"({"objects": [
    {"name": "Target", "id": "t"},
    {"name": "Deco", "components": [
      {"type": "MeshRenderer"},
      {"type": "PingPong"},
      {"type": "TextureOffsetMoving", "speed": 0.1},
      {"type": "OffSetMoving", "scrollSpeed": 0.25},
      {"type": "TweenEffects", "move": true, "Rotate": false, "scale": true, "islocal": true, "x": 1, "y": 2,
       "time": 3, "angle": 45, "speed": 9, "scaleX": 2, "scaleY": 3, "loopType": "pingPong",
       "fields": {"type": "easeInOutSine"}},
      {"type": "CursorLockHide"},
      {"type": "DisableAnimator"}]},
    {"name": "Cam", "components": [
      {"type": "OrbitCam_Simple", "target": {"object": "t"}, "distance": 12, "xSpeed": 100, "ySpeed": 50,
       "yMinLimit": -10, "yMaxLimit": 70, "x": 5, "y": 6}]},
    {"name": "KeldaCam", "components": [{"type": "Kelda_OrbitCam_Simple", "distance": 4}]}]})");
  auto scene = files.loadScene("scene.json");
  // The streamed message is evaluated on failure alone, so errors[0] is not read when the list is
  // empty.
  ASSERT_TRUE(scene.ok()) << scene.errors[0].text();
  // Deco is the second entry of "objects", hence root 1.
  auto* fx = scene.roots[1]->get<common::TweenEffects>();
  ASSERT_NE(fx, nullptr);
  EXPECT_TRUE(fx->islocal);
  // The key "type" already names the component's class, so the field called type has to be written
  // inside the nested "fields" object.
  EXPECT_EQ(fx->type, engine::EaseType::easeInOutSine);
  EXPECT_EQ(fx->loopType, engine::LoopType::pingPong);
  EXPECT_FLOAT_EQ(fx->scaleY, 3);
}

TEST(SceneBehaviours, DisableAnimIsReachedByNameAndNeedsNoAnimator) {
  engine::World world;
  engine::SceneObject& figure = world.create("Figure");
  auto& animator = figure.add<engine::Animator>();
  auto& off = figure.add<common::DisableAnimator>();
  engine::SceneObject& bare = world.create("Bare");
  auto& bareOff = bare.add<common::DisableAnimator>();
  off.invoke("DisableAnim", 0.1f);
  bareOff.invoke("DisableAnim", 0.1f);
  // The calls are due at 0.1 s. After 0.05 s the animator still runs; another 0.1 s makes 0.15 s,
  // past the delay.
  world.advance(0.05, 0.02f);
  EXPECT_TRUE(animator.enabled());
  world.advance(0.1, 0.02f);
  EXPECT_FALSE(animator.enabled());
}

TEST(SceneBehaviours, CursorLockHideHidesOnceAndKeepsLocking) {
  engine::World world;
  // The cursor state is static and outlives the world, so the test sets a known start and lets go
  // of the lock again at its end.
  engine::Cursor::setVisible(true);
  engine::Cursor::setLockState(engine::CursorLock::none);
  world.create("Lock").add<common::CursorLockHide>();
  world.frame(0.02f);
  EXPECT_FALSE(engine::Cursor::visible());
  engine::Cursor::setVisible(true);
  engine::Cursor::setLockState(engine::CursorLock::none);  // something else let go of it
  world.frame(0.02f);
  EXPECT_EQ(engine::Cursor::lockState(), engine::CursorLock::locked);
  EXPECT_TRUE(engine::Cursor::visible());  // hidden only on the first frame
  engine::Cursor::setLockState(engine::CursorLock::none);
}

}  // namespace
