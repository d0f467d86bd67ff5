// Legacy clips played by name, forwards and backwards.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/legacy_animation.hpp"
#include "engine/core/world.hpp"
#include "engine/data/content.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

class LegacyAnimationTest : public ::testing::Test {
 protected:
  LegacyAnimationTest() {
    dir.write("anim/ramp_open.json", R"({"name": "RampDoorsOpen", "length": 2,
      "tracks": [{"path": "Door", "property": "rotation", "keys": [[0, [0, 0, 0]], [2, [90, 0, 0]]]}]})");
    engine::Content::get().setRoot(dir.path());
    door.setParent(&plane);
    anim.playAutomatically = false;
    anim.clips = {engine::loadAnimClip("anim/ramp_open.json")};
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
  world.frames(50, 0.02f);
  EXPECT_NEAR(doorPitch(), 45, 0.5f);
  world.frames(60, 0.02f);
  EXPECT_NEAR(doorPitch(), 90, 0.5f);
  EXPECT_FALSE(anim.isPlaying());
}

TEST_F(LegacyAnimationTest, RunningBackwardsFromTheEndClosesWhatTheClipOpens) {
  engine::LegacyAnimation::State* s = anim.state("RampDoorsOpen");
  ASSERT_NE(s, nullptr);
  s->speed = -1;
  s->time = s->length();
  anim.play("RampDoorsOpen");
  world.frames(1, 0.02f);
  EXPECT_NEAR(doorPitch(), 89.1f, 0.2f);
  world.frames(49, 0.02f);
  EXPECT_NEAR(doorPitch(), 45, 0.5f);
  EXPECT_TRUE(anim.isPlaying("RampDoorsOpen"));
  world.frames(60, 0.02f);
  EXPECT_NEAR(std::remainder(doorPitch(), 360.0f), 0, 0.5f);
  EXPECT_FALSE(anim.isPlaying());
  EXPECT_FLOAT_EQ(s->time, 0);
}

TEST_F(LegacyAnimationTest, UnknownClipsAreRefused) {
  EXPECT_FALSE(anim.play("Nothing"));
  EXPECT_EQ(anim.state("Nothing"), nullptr);
}

}  // namespace
