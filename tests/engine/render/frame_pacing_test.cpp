// How long a window waits after showing a frame: the rest of the frame that the
// target frame rate asks for, or without one the display's pace.

#include <gtest/gtest.h>

#include "engine/core/time.hpp"
#include "engine/render/window.hpp"

namespace {

TEST(FramePacing, WaitsOutTheRestOfTheTargetFrame) {
  struct Case {
    const char* why;
    double spent;
    int target;
    bool vsync;
    double wait;
  };
  const Case cases[] = {
      {"target 60, a quick frame", 0.004, 60, true, 1.0 / 60 - 0.004},
      {"target 30 under a 60 Hz vsync", 1.0 / 60, 30, true, 1.0 / 60},
      {"target 60, a slow frame", 0.05, 60, false, 0},
      {"no target, vsync paces", 0.004, -1, true, 0},
      {"no target, no vsync: 60 a second", 0.004, -1, false, 1.0 / 60 - 0.004},
      {"target 0 is no target", 0.004, 0, true, 0},
  };
  for (const Case& c : cases) EXPECT_NEAR(engine::Window::paceDelay(c.spent, c.target, c.vsync), c.wait, 1e-9) << c.why;
}

TEST(FramePacing, NoTargetUntilGameCodeSetsOne) { EXPECT_LE(engine::Time{}.targetFrameRate, 0); }

}  // namespace
