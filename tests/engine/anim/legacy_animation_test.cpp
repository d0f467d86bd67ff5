// Legacy clips played by name, forwards and backwards.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <ostream>

#include "engine/anim/legacy_animation.hpp"
#include "engine/core/world.hpp"
#include "engine/data/content.hpp"
#include "engine/data/registry.hpp"
#include "tests/support/case_names.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

// Counts the clip events it receives, by argument.
struct TickProbe : engine::Behaviour {
  // Reading an argument that never arrived gives 0, so a test can compare a count without first
  // asking whether the event came.
  std::map<int, int> ticks;
  void Tick(int at) { ++ticks[at]; }
};
// Gives Tick a text name, the one by which the events in spin.json call it.
ENGINE_REGISTER(TickProbe, engine::Behaviour, "LegacyAnimationTestTickProbe") {
  type.method("Tick", &TickProbe::Tick);
}

// The members are built before the constructor body runs, so the body can write files into dir and
// set up the scene objects. The content root is shared by the process, which is why the destructor
// clears it.
class LegacyAnimationTest : public ::testing::Test {
 protected:
  LegacyAnimationTest() {
    // Both keys hold the door still, so this clip matters for its events alone: Tick(0) at the
    // start and Tick(50) halfway through a one-second loop.
    dir.write("anim/spin.json", R"({"name": "Spin", "length": 1, "loop": true,
      "tracks": [{"path": "Door", "property": "rotation", "keys": [[0, [0, 0, 0]], [1, [0, 0, 0]]]}],
      "events": [{"time": 0, "method": "Tick", "argument": 0}, {"time": 0.5, "method": "Tick", "argument": 50}]})");
    dir.write("anim/ramp_open.json", R"({"name": "RampDoorsOpen", "length": 2,
      "tracks": [{"path": "Door", "property": "rotation", "keys": [[0, [0, 0, 0]], [2, [90, 0, 0]]]}]})");
    engine::Content::get().setRoot(dir.path());
    // The tracks name their target by the path "Door", counted from the object that carries the
    // animation, so the door has to be a child of the plane.
    door.setParent(&plane);
    anim.playAutomatically = false;
    // The clip paths are relative to the content root, so this has to follow setRoot and both
    // writes.
    anim.clips = {engine::loadAnimClip("anim/ramp_open.json"), engine::loadAnimClip("anim/spin.json")};
  }
  ~LegacyAnimationTest() override { engine::Content::get().clear(); }
  float doorPitch() { return door.localEulerAngles().x; }

  testing_support::TempDir dir{"legacy"};
  engine::World world;
  engine::SceneObject& plane = world.create("Plane");
  engine::SceneObject& door = world.create("Door");
  engine::LegacyAnimation& anim = plane.add<engine::LegacyAnimation>();
};

TEST_F(LegacyAnimationTest, AClipPlaysForwardsToItsEndAndStops) {
  ASSERT_TRUE(anim.play("RampDoorsOpen"));
  // 50 frames of 0.02 s make 1 s, half of the two-second ramp, hence 45 degrees.
  world.frames(50, 0.02f);
  EXPECT_NEAR(doorPitch(), 45, 0.5f);
  // This asks for 2.2 s in all; the clip stops at 2 s and leaves the door in its last pose.
  world.frames(60, 0.02f);
  EXPECT_NEAR(doorPitch(), 90, 0.5f);
  EXPECT_FALSE(anim.isPlaying());
}

TEST_F(LegacyAnimationTest, RunningBackwardsFromTheEndClosesWhatTheClipOpens) {
  engine::LegacyAnimation::State* s = anim.state("RampDoorsOpen");
  ASSERT_NE(s, nullptr);
  s->speed = -1;
  // Speed and time are set before play, which starts from the state as it finds it. At time 0 a
  // backward run would have nothing left to play.
  s->time = s->length();
  anim.play("RampDoorsOpen");
  // One frame back from 2 s is 1.98 s, and 1.98 / 2 * 90 gives 89.1 degrees.
  world.frames(1, 0.02f);
  EXPECT_NEAR(doorPitch(), 89.1f, 0.2f);
  world.frames(49, 0.02f);
  EXPECT_NEAR(doorPitch(), 45, 0.5f);
  EXPECT_TRUE(anim.isPlaying("RampDoorsOpen"));
  world.frames(60, 0.02f);
  // An angle just below a full turn, such as 359.9, is as good as 0; the remainder turns it into
  // -0.1.
  EXPECT_NEAR(std::remainder(doorPitch(), 360.0f), 0, 0.5f);
  EXPECT_FALSE(anim.isPlaying());
  EXPECT_FLOAT_EQ(s->time, 0);
}

struct LoopRun {
  const char* what;
  float speed;
  float startTime;
  int frames;
  float dt;
  int ticksAt0, ticksAtHalf;
};

// GoogleTest finds this by argument type and uses it to print the parameter of a failing case in
// place of its raw bytes.
void PrintTo(const LoopRun& r, std::ostream* os) {
  *os << r.what << ": speed " << r.speed << " from " << r.startTime << ", " << r.frames << " frames of " << r.dt << " s";
}

class LoopingLegacyEvents : public LegacyAnimationTest, public ::testing::WithParamInterface<LoopRun> {};

TEST_P(LoopingLegacyEvents, FireOnEveryPassThroughTheClip) {
  const LoopRun& r = GetParam();
  // The probe sits on the object that carries the animation, since the clip's events go to that
  // object's behaviours.
  auto& probe = plane.add<TickProbe>();
  engine::LegacyAnimation::State* s = anim.state("Spin");
  ASSERT_NE(s, nullptr);
  s->speed = r.speed;
  s->time = r.startTime;
  anim.play("Spin");
  world.frames(r.frames, r.dt);
  EXPECT_EQ(probe.ticks[0], r.ticksAt0) << r.what;
  EXPECT_EQ(probe.ticks[50], r.ticksAtHalf) << r.what;
  EXPECT_TRUE(anim.isPlaying("Spin")) << r.what << ": a looping clip never ends";
}

// Each count follows from the distance travelled. Forwards, 115 * 0.02 = 2.3 passes 0, 1 and 2
// (three ticks) and 0.5 and 1.5 (two). Backwards from 1 it ends at -1.3, passing 0 and -1, then
// 0.5 and -0.5. At triple speed 19 * 0.05 * 3 = 2.85 gives three of both. From 0.75 it reaches
// 1.45, just short of the next half.
INSTANTIATE_TEST_SUITE_P(
    Runs, LoopingLegacyEvents,
    ::testing::Values(LoopRun{"forwards from 0 for 2.3 clip lengths", 1, 0, 115, 0.02f, 3, 2},
                      LoopRun{"backwards from the end for 2.3 clip lengths", -1, 1, 115, 0.02f, 2, 2},
                      LoopRun{"three times as fast: several wraps within few frames", 3, 0, 19, 0.05f, 3, 3},
                      LoopRun{"from three quarters in, across the end once", 1, 0.75f, 35, 0.02f, 1, 0}),
    testing_support::ByWhat());

TEST_F(LegacyAnimationTest, UnknownClipsAreRefused) {
  EXPECT_FALSE(anim.play("Nothing"));
  EXPECT_EQ(anim.state("Nothing"), nullptr);
}

}  // namespace
