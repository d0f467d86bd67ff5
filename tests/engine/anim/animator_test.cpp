// Animation controllers from real clip and controller files: parameters,
// transitions, layer weights, poses and clip-end events.

#include <gtest/gtest.h>

#include "engine/anim/animator.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/data/content.hpp"
#include "engine/data/registry.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

// Counts the clip-end calls it receives.
struct EndProbe : engine::Behaviour {
  int ends = 0;
  void StopCarTransformation() { ++ends; }
};
// The event in raise.json names the method by this string, so the two have to stay the same for
// the call to arrive.
ENGINE_REGISTER(EndProbe, engine::Behaviour, "AnimatorTestEndProbe") {
  type.method("StopCarTransformation", &EndProbe::StopCarTransformation);
}

// Every test gets a fresh world, a Figure/Arm/Hand chain and one controller with two layers. The
// clips use round numbers so that a pose can be worked out from the frames run: Arm's y comes from
// Raise, its x from Aim, and Hand's turn from Aim alone.
class AnimatorTest : public ::testing::Test {
 protected:
  AnimatorTest() {
    dir.write("anim/idle.json", R"({"length": 1, "loop": true,
      "tracks": [{"path": "Arm", "property": "position", "keys": [[0, [0, 0, 0]], [1, [0, 0, 0]]]}]})");
    // Arm climbs 2 units in 0.5 s, or 0.04 a frame at 0.01 s a frame. The clip does not loop, and
    // its event sits exactly on its end.
    dir.write("anim/raise.json", R"({"length": 0.5,
      "tracks": [{"path": "Arm", "property": "position", "keys": [[0, [0, 0, 0]], [0.5, [0, 2, 0]]]}],
      "events": [{"time": 0.5, "method": "StopCarTransformation"}]})");
    // A single key holds Arm at x = 4 throughout, while Hand turns 90 degrees over the 1 s loop.
    dir.write("anim/aim.json", R"({"length": 1, "loop": true,
      "tracks": [{"path": "Arm", "property": "position", "keys": [[0, [4, 0, 0]]]},
                 {"path": "Arm/Hand", "property": "rotation", "keys": [[0, [0, 0, 0]], [1, [0, 90, 0]]]}]})");
    // The transition to Dead has no "from", so it can be taken from whichever state is current;
    // the other three need their named state. The Aim layer starts at weight 0 and leaves the pose
    // alone until a test raises it.
    dir.write("anim/robot.controller.json", R"({
      "parameters": {"Shoot": "bool", "Move": "float", "Dead": "trigger"},
      "layers": [
        {"name": "Base", "default": "Idle",
         "states": [{"name": "Idle", "clip": "anim/idle.json"}, {"name": "Raise", "clip": "anim/raise.json"},
                    {"name": "Walk", "clip": "anim/idle.json", "speed": 2}, {"name": "Dead"}],
         "transitions": [
           {"from": "Idle", "to": "Raise", "conditions": [{"parameter": "Shoot", "is": true}]},
           {"from": "Idle", "to": "Walk", "conditions": [{"parameter": "Move", "above": 0.5}], "duration": 0.2},
           {"from": "Raise", "to": "Idle", "exitTime": 1},
           {"to": "Dead", "conditions": [{"parameter": "Dead"}]}]},
        {"name": "Aim", "weight": 0, "states": [{"name": "Aim", "clip": "anim/aim.json"}]}]})");
    engine::Content::get().setRoot(dir.path());
    // Clip tracks address objects by path below the animated figure, so this chain has to match
    // "Arm" and "Arm/Hand".
    arm.setParent(&figure);
    hand.setParent(&arm);
    animator.controller = engine::loadAnimController("anim/robot.controller.json");
    figure.setActive(false);
    figure.setActive(true);  // starts in the default states with this controller
  }
  // The content root is shared between tests, so it is cleared rather than left pointing at this
  // test's directory.
  ~AnimatorTest() override { engine::Content::get().clear(); }
  void run(int frames) { world.frames(frames, 0.01f); }

  // Members are initialised in this order, and the references below need the world, so it has to
  // be declared before them. The constructor body runs after all of them, which is why the
  // animator exists before it has a controller.
  testing_support::TempDir dir{"anim"};
  engine::World world;
  engine::SceneObject& figure = world.create("Figure");
  engine::SceneObject& arm = world.create("Arm");
  engine::SceneObject& hand = world.create("Hand");
  engine::Animator& animator = figure.add<engine::Animator>();
  EndProbe& probe = figure.add<EndProbe>();
};

TEST_F(AnimatorTest, ParametersAreReadBackByNameAndUnknownNamesOnlyWarn) {
  animator.setBool("Shoot", true);
  animator.setFloat("Move", 0.25f);
  EXPECT_TRUE(animator.getBool("Shoot"));
  EXPECT_FLOAT_EQ(animator.getFloat("Move"), 0.25f);
  engine::log::Capture log;
  animator.setBool("Nope", true);
  animator.setFloat("Shoot", 1);  // a bool is not a float
  EXPECT_FALSE(animator.getBool("Nope"));
  // One warning each for the write to "Nope", the float write to "Shoot" and the read of "Nope",
  // which gives false.
  EXPECT_EQ(log.count("has no"), 3);
  EXPECT_FALSE(log.hasError());
}

TEST_F(AnimatorTest, AClipEndEventCallsItsMethodOnceAndTheExitTimeLeadsBack) {
  EXPECT_EQ(animator.currentState(), "Idle");
  animator.setBool("Shoot", true);
  run(1);
  EXPECT_EQ(animator.currentState(), "Raise");
  // Cleared while Raise plays; left true, it would start Raise again as soon as the figure was
  // back in Idle.
  animator.setBool("Shoot", false);
  run(24);
  // About 0.25 s into the clip, halfway up. The tolerance of 0.05 leaves room for one frame of
  // 0.04.
  EXPECT_NEAR(arm.localPosition().y, 1.0f, 0.05f);
  EXPECT_EQ(probe.ends, 0);
  // That makes 51 frames since the start, just past the 0.5 s clip end, so the event has been
  // called once.
  run(26);
  EXPECT_EQ(probe.ends, 1);
  run(1);
  EXPECT_EQ(animator.currentState(), "Idle");  // the frame after the end: exit time 1 reached
  // A further second in Idle shows that the event does not repeat.
  run(100);
  EXPECT_EQ(probe.ends, 1);
}

TEST_F(AnimatorTest, TriggersFireOneTransitionAndAreConsumed) {
  animator.setTrigger("Dead");
  run(1);
  EXPECT_EQ(animator.currentState(), "Dead");
  // If the trigger were still set after its transition, the five frames below would lead from Idle
  // straight back to Dead.
  animator.play("Idle");
  run(5);
  EXPECT_EQ(animator.currentState(), "Idle");
  animator.setTrigger("Dead");
  // Withdrawn before a frame could see it, so no transition starts.
  animator.resetTrigger("Dead");
  run(5);
  EXPECT_EQ(animator.currentState(), "Idle");
}

TEST_F(AnimatorTest, FloatConditionsCrossFadeOverTheTransitionDuration) {
  animator.setFloat("Move", 0.6f);
  run(1);
  // The state being faded to counts as the current one from the first frame of the fade.
  EXPECT_EQ(animator.currentState(), "Walk");
  EXPECT_TRUE(animator.inTransition());
  run(20);
  // 21 frames are 0.21 s, just over the transition's 0.2 s.
  EXPECT_FALSE(animator.inTransition());
  // 21 frames of 0.01 s at speed 2 are 0.42 s of a 1 s clip.
  EXPECT_NEAR(animator.normalizedTime(), 0.42f, 0.03f);  // speed 2
}

TEST_F(AnimatorTest, AHigherLayerBlendsOverTheBaseByItsWeight) {
  EXPECT_EQ(animator.layerCount(), 2);
  EXPECT_FLOAT_EQ(animator.getLayerWeight(1), 0);
  run(1);
  EXPECT_FLOAT_EQ(arm.localPosition().x, 0);
  animator.setLayerWeight(1, 0.5f);
  run(1);
  // Halfway between the base pose at x = 0 and Aim's x = 4.
  EXPECT_NEAR(arm.localPosition().x, 2, 1e-4f);
  animator.setLayerWeight(1, 1);
  run(49);
  EXPECT_NEAR(arm.localPosition().x, 4, 1e-4f);
  // Aim has played for about 0.5 s of its 1 s turn to 90 degrees. One frame is 0.9 degrees, so the
  // tolerance covers a frame either way.
  EXPECT_NEAR(hand.localEulerAngles().y, 45, 1);
  // Weights above 1 are clamped to 1.
  animator.setLayerWeight(1, 3);
  EXPECT_FLOAT_EQ(animator.getLayerWeight(1), 1);
}

TEST_F(AnimatorTest, ReactivationStartsOverFromTheDefaults) {
  animator.setBool("Shoot", true);
  run(1);
  figure.setActive(false);
  figure.setActive(true);
  EXPECT_EQ(animator.currentState(), "Idle");
  // Parameters go back to their defaults as well; a Shoot that stayed true would send the figure
  // to Raise on its next frame.
  EXPECT_FALSE(animator.getBool("Shoot"));
}

// Each file has one mistake. Its loader has to log exactly one line, with the file's name and the
// place or reason, and still return an object that can be used, with no layers or tracks.
TEST(AnimFiles, BadClipAndControllerFilesNameTheFileAndThePlace) {
  testing_support::TempDir dir("anim-bad");
  struct Case {
    const char* file;
    const char* text;
    const char* expected;
  } cases[] = {
      {"anim/a.json", "{not json", "not valid JSON"},
      {"anim/b.json", R"({"tracks": []})", ".length: missing"},
      {"anim/c.json", R"({"length": 1, "tracks": [{"property": "colour", "keys": [[0, [0,0,0]]]}]})", ".tracks[0].property"},
      {"anim/d.json", R"({"length": 1, "tracks": [{"property": "scale", "keys": [[1, [0,0,0]], [0, [1,1,1]]]}]})", "time order"},
      {"anim/e.json", R"({"length": 1, "events": [{"time": 1}]})", ".events[0].method: missing"},
      {"anim/f.controller.json", R"({"layers": [{"states": [{"name": "A"}], "transitions": [{"to": "B", "exitTime": 1}]}]})",
       "no state named 'B'"},
      {"anim/g.controller.json", R"({"parameters": {"X": "bool"}, "layers": [{"states": [{"name": "A"}],
        "transitions": [{"to": "A", "conditions": [{"parameter": "X", "above": 1}]}]}]})", "above and below need a float"},
  };
  for (auto& c : cases) dir.write(c.file, c.text);
  engine::Content::get().setRoot(dir.path());
  for (auto& c : cases) {
    // A new capture for each file keeps the count of one line from including the files before it.
    engine::log::Capture log;
    // The file name picks the loader, so a controller case needs "controller" in its name.
    const bool controller = std::string(c.file).find("controller") != std::string::npos;
    if (controller)
      EXPECT_TRUE(engine::loadAnimController(c.file)->layers.empty());
    else
      EXPECT_TRUE(engine::loadAnimClip(c.file)->tracks.empty());
    ASSERT_EQ(log.lines().size(), 1u) << c.file;
    EXPECT_NE(log.lines()[0].text.find(c.file), std::string::npos) << log.lines()[0].text;
    EXPECT_NE(log.lines()[0].text.find(c.expected), std::string::npos) << log.lines()[0].text;
  }
  engine::Content::get().clear();
}

TEST(AnimFiles, AFigureWithABrokenControllerStaysStill) {
  engine::World world;
  auto& figure = world.create("Figure");
  figure.setPosition({1, 2, 3});
  auto& animator = figure.add<engine::Animator>();
  // Capturing starts before the load, as the line naming the missing file is looked for at the
  // end.
  engine::log::Capture log;
  animator.controller = engine::loadAnimController("anim/missing.controller.json");
  // The controller has no such parameter; setting it and running ten frames must leave the figure
  // exactly where it was put.
  animator.setTrigger("Go");
  world.frames(10, 0.02f);
  EXPECT_EQ(figure.position(), engine::vec3(1, 2, 3));
  EXPECT_TRUE(log.contains("anim/missing.controller.json"));
}

}  // namespace
