// The smoothed frame time: equal frames give their own time, uneven ones are
// evened out, a pause zeroes it and the first frame after starts afresh.

#include <gtest/gtest.h>

#include "engine/core/world.hpp"

namespace {

TEST(SmoothDeltaTime, FollowsTheScaledFrameTime) {
  struct Step {
    double dt;
    float timeScale;
    float expected;
  };
  const Step steps[] = {
      {0.02, 1, 0.02f},   {0.02, 1, 0.02f},     // equal frames: their own time
      {0.07, 1, 0.03f},                         // a long frame moves it a fifth of the way
      {0.02, 0, 0},                             // paused
      {0.05, 1, 0.05f},                         // afresh after the pause
      {0.05, 0.5f, 0.045f},                     // scaled like deltaTime
      {1.0, 1, 0.1026667f},                     // a frame capped at a third of a second
  };
  engine::World world;
  int i = 0;
  for (const Step& s : steps) {
    world.time.timeScale = s.timeScale;
    world.frame(s.dt);
    EXPECT_NEAR(world.time.smoothDeltaTime, s.expected, 1e-6f) << "step " << i++;
  }
}

}  // namespace
