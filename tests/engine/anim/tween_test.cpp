// Tweens of position, rotation and scale, their loop types, and the screen fader.

#include <gtest/gtest.h>

#include "engine/anim/screen_fader.hpp"
#include "engine/anim/tween.hpp"

namespace {

using engine::EaseType;
using engine::LoopType;
using engine::Tweens;

// A frame here lasts 10 ms, so run(100) is one second of world time.
class TweenTest : public ::testing::Test {
 protected:
  engine::World world;
  engine::SceneObject& box = world.create("Box");
  void run(int frames) { world.frames(frames, 0.01f); }
};

TEST_F(TweenTest, EaseCurvesStartAtZeroAndEndAtOne) {
  // Walks the curves by enumerator value, so a curve added after easeInOutElastic is not covered
  // until this bound moves.
  for (int e = 0; e <= static_cast<int>(EaseType::easeInOutElastic); ++e) {
    EXPECT_NEAR(engine::ease(EaseType(e), 0), 0, 1e-3f) << e;
    EXPECT_NEAR(engine::ease(EaseType(e), 1), 1, 1e-3f) << e;
  }
  EXPECT_FLOAT_EQ(engine::ease(EaseType::linear, 0.25f), 0.25f);
  EXPECT_LT(engine::ease(EaseType::easeInQuad, 0.5f), 0.5f);
  EXPECT_GT(engine::ease(EaseType::easeOutQuad, 0.5f), 0.5f);
}

TEST_F(TweenTest, OnlyTheGivenAxesMoveAndEachTweenEndsOnItsTarget) {
  // Starting away from 0 on all axes shows that z, which the move leaves out, keeps its 5.
  box.setPosition({5, 5, 5});
  Tweens::moveTo(box, {.x = 1, .y = 2, .time = 0.5f, .ease = EaseType::easeInOutSine});
  Tweens::scaleTo(box, {.x = 3, .time = 0.5f});
  Tweens::rotateTo(box, {.z = 90, .speed = 180});  // 90 degrees at 180 per second: 0.5 s
  EXPECT_EQ(Tweens::count(box), 3u);
  // 0.25 s is half of each tween, so the scale is midway between 1 and 3.
  run(25);
  EXPECT_NEAR(box.localScale().x, 2, 1e-3f);
  // Brings the total to 0.51 s, one frame beyond the end, by which time the finished tweens have
  // been dropped from the count.
  run(26);
  EXPECT_NEAR(box.position().x, 1, 1e-4f);
  EXPECT_NEAR(box.position().y, 2, 1e-4f);
  EXPECT_FLOAT_EQ(box.position().z, 5);
  EXPECT_EQ(box.localScale(), engine::vec3(3, 1, 1));
  EXPECT_NEAR(box.eulerAngles().z, 90, 1e-3f);
  EXPECT_EQ(Tweens::count(box), 0u);
}

// With one-second tweens the frames give the phase directly. A loop at 1.25 s is at 0.25 again,
// while a pingPong at 1.5 s is halfway back and at 2.3 s is 0.3 into its third leg.
TEST_F(TweenTest, LoopTypesRepeatOrSwingBackAndForth) {
  struct Case {
    LoopType loop;
    int frames;
    float expected;
  } cases[] = {
      {LoopType::none, 150, 1},      {LoopType::loop, 125, 0.25f},  {LoopType::loop, 170, 0.7f},
      {LoopType::pingPong, 150, 0.5f}, {LoopType::pingPong, 230, 0.3f}, {LoopType::pingPong, 50, 0.5f},
  };
  for (auto& c : cases) {
    // A stopped tween leaves the box where it was, so each case puts it back to 0 before starting.
    box.setLocalPosition({0, 0, 0});
    Tweens::moveTo(box, {.x = 1, .time = 1, .loop = c.loop, .isLocal = true});
    run(c.frames);
    EXPECT_NEAR(box.localPosition().x, c.expected, 1e-3f) << static_cast<int>(c.loop) << " after " << c.frames;
    EXPECT_EQ(Tweens::count(box), c.loop == LoopType::none ? 0u : 1u);
    // The looping kinds do not end by themselves and would otherwise still be moving the box in
    // the next case.
    Tweens::stop(box);
  }
}

TEST_F(TweenTest, ADelayedTweenStartsFromWhereItsObjectIsThen) {
  Tweens::moveTo(box, {.x = 10, .time = 1, .delay = 0.5f});
  run(25);
  // The box is moved while the delay is still running. Halfway from 4 to 10 is 7; a start taken
  // when the tween was made would give 5 instead.
  box.setPosition({4, 0, 0});
  run(25);
  run(50);
  EXPECT_NEAR(box.position().x, 7, 0.1f);
  run(60);
  EXPECT_NEAR(box.position().x, 10, 1e-4f);
}

TEST_F(TweenTest, TweensStopWithTheirObjectAndStandStillWhilePaused) {
  Tweens::moveTo(box, {.x = 1, .time = 1});
  world.time.timeScale = 0;
  run(50);
  EXPECT_FLOAT_EQ(box.position().x, 0);
  world.time.timeScale = 1;
  world.destroy(box);
  // These frames would step a tween that had outlived its object.
  run(5);
  EXPECT_EQ(Tweens::of(world).count(world.create("Other")), 0u);
}

TEST_F(TweenTest, TheFaderCoversThenUncoversInTurnEvenWhilePaused) {
  auto& fader = world.create("Fader").add<engine::ScreenFader>();
  // World time stands still for the whole test, so the fader has to run on unscaled time.
  world.time.timeScale = 0;
  fader.fadeIn(0.1f);
  // Queued behind the first fade: the cover rises from 0 to 1 in 10 frames, and after that falls
  // back to 0 over 100.
  fader.fadeOut(1.0f);
  run(5);
  EXPECT_NEAR(fader.coverage(), 0.5f, 1e-3f);
  run(5);
  EXPECT_NEAR(fader.coverage(), 1, 1e-3f);
  run(50);
  EXPECT_NEAR(fader.coverage(), 0.5f, 1e-2f);
  run(60);
  EXPECT_FLOAT_EQ(fader.coverage(), 0);
  EXPECT_FALSE(fader.fading());
}

}  // namespace
