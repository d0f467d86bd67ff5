// PingPong and TweenEffects: which tweens a first frame starts and where they lead.

#include <gtest/gtest.h>

#include <ostream>

#include "engine/anim/tween.hpp"
#include "engine/core/world.hpp"
#include "game/common/ping_pong.hpp"
#include "game/common/tween_effects.hpp"
#include "tests/support/case_names.hpp"

namespace {

using engine::EaseType;
using engine::LoopType;
using engine::Tweens;
using engine::vec3;

// Motion tests step in 0.01 s frames, so a check made at the end of a tween is off by about one
// such frame at the most extreme point of the move.
class TweenMotionTest : public ::testing::Test {
 protected:
  engine::World world;
  engine::SceneObject& thing = world.create("Thing");
  void seconds(double s) { world.advance(s, 0.01f); }
};

TEST_F(TweenMotionTest, PingPongSwellsToATenthMoreAndBackEverySecond) {
  thing.add<common::PingPong>();
  // The first frame starts the tween. Together with the 0.99 s that follow it makes 1 s, the
  // moment of greatest size; one second more brings the scale back to 1.
  world.frame(0.01f);
  EXPECT_EQ(Tweens::count(thing), 1u);
  seconds(0.99);
  EXPECT_NEAR(thing.localScale().x, 1.1f, 2e-3f);
  EXPECT_NEAR(thing.localScale().z, 1.1f, 2e-3f);
  seconds(1.0);
  EXPECT_NEAR(thing.localScale().y, 1.0f, 2e-3f);
}

// The flags go into the component as they are, and tweens is the count expected after the first
// frame, one for each flag that is set.
struct TweenCase {
  const char* name;
  bool move, rotate, scale;
  size_t tweens;
};

void PrintTo(const TweenCase& c, std::ostream* os) {
  *os << (c.move ? "move " : "") << (c.rotate ? "rotate " : "") << (c.scale ? "scale " : "") << c.tweens << " tweens";
}

class TweenEffectsTest : public TweenMotionTest, public ::testing::WithParamInterface<TweenCase> {};

// Each flag starts its own tween and only the flagged parts change.
TEST_P(TweenEffectsTest, EachFlagStartsItsOwnTween) {
  const TweenCase& c = GetParam();
  // Three different non-zero coordinates show which axes a tween wrote: an axis left alone still
  // reads 5, 6 or 7.
  thing.setPosition({5, 6, 7});
  auto& fx = thing.add<common::TweenEffects>();
  fx.move = c.move;
  fx.Rotate = c.rotate;
  fx.scale = c.scale;
  fx.x = 1;
  fx.y = 2;
  fx.time = 0.5f;
  fx.angle = 90;
  fx.speed = 180;  // 90 degrees in 0.5 s
  fx.scaleX = 3;
  fx.scaleY = 4;
  world.frame(0.01f);
  EXPECT_EQ(Tweens::count(thing), c.tweens);
  // One second is twice the 0.5 s that the move, scale and rotation take, so finished tweens have
  // left the count by then.
  seconds(1.0);
  EXPECT_EQ(Tweens::count(thing), 0u);
  vec3 p = thing.position();
  vec3 s = thing.localScale();
  if (c.move) {
    EXPECT_NEAR(p.x, 1, 1e-3f);
    EXPECT_NEAR(p.y, 2, 1e-3f);
  } else {
    EXPECT_NEAR(p.x, 5, 1e-3f);
  }
  EXPECT_NEAR(p.z, 7, 1e-3f);  // never touched
  EXPECT_NEAR(thing.eulerAngles().z, c.rotate ? 90 : 0, 1e-2f);
  EXPECT_NEAR(s.x, c.scale ? 3 : 1, 1e-3f);
  EXPECT_NEAR(s.y, c.scale ? 4 : 1, 1e-3f);
  EXPECT_NEAR(s.z, 1, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Flags, TweenEffectsTest,
                         ::testing::Values(TweenCase{"nothing", false, false, false, 0},
                                           TweenCase{"moveAndScaleWithoutRotate", true, false, true, 2},
                                           TweenCase{"rotateOnly", false, true, false, 1},
                                           TweenCase{"all", true, true, true, 3}),
                         testing_support::ByName());

TEST_F(TweenMotionTest, TweenEffectsMovesInLocalCoordinatesAndKeepsItsLoop) {
  engine::SceneObject& parent = world.create("Parent");
  // With the parent at x = 10, a local x of 2 is a world x of 12. A move made in world coordinates
  // would end at local -8 instead.
  parent.setPosition({10, 0, 0});
  engine::SceneObject& child = world.create("Child", &parent);
  auto& fx = child.add<common::TweenEffects>();
  fx.move = true;
  fx.islocal = true;
  fx.x = 2;
  fx.y = 0;
  fx.time = 1;
  fx.loopType = LoopType::pingPong;
  seconds(1.0);
  // Going 2 units in 1 s averages 0.02 a frame, so 0.03 allows the tween to lag by one frame.
  // After the way back the allowance is 0.05, about two frames.
  EXPECT_NEAR(child.localPosition().x, 2, 0.03f);
  EXPECT_NEAR(child.position().x, 12, 0.03f);
  seconds(1.0);
  EXPECT_NEAR(child.localPosition().x, 0, 0.05f);
  EXPECT_EQ(Tweens::count(child), 1u);  // back and forth for ever
}

}  // namespace
