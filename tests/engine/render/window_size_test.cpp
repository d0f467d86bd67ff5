// The size a desktop window opens at on displays of different sizes.

#include <gtest/gtest.h>

#include "engine/render/window.hpp"

namespace {

// Runs fitWindowSize over a table of wanted sizes and usable display areas, then checks both the
// exact result and that it stays within the display.
TEST(WindowSize, ShrinksToFitTheDisplayKeepingItsShape) {
  struct Case {
    glm::ivec2 wanted, usable, expected;
    const char* why;
  };
  // The shrunk sizes leave 96 pixels on the tighter axis: 1024 - 96 = 928 wide gives 928 * 9 / 16
  // = 522 high, and 690 - 96 = 594 high gives 1056 wide.
  const Case cases[] = {
      {{1280, 720}, {1920, 1040}, {1280, 720}, "fits: kept"},
      {{1280, 720}, {1024, 738}, {928, 522}, "a 1024x768 screen: narrower, still 16:9, with room for the frame"},
      {{1280, 720}, {1280, 690}, {1056, 594}, "a 1280x720 screen with a task bar"},
      {{2000, 1500}, {1600, 870}, {1032, 774}, "a size remembered from a bigger display"},
      {{300, 200}, {1920, 1040}, {640, 360}, "never below the smallest layout"},
      {{1280, 720}, {600, 400}, {600, 360}, "a display smaller than the smallest layout: all of its width"},
      {{0, 0}, {1920, 1040}, {1280, 720}, "no size: the default"},
      {{1280, 720}, {0, 0}, {1280, 720}, "no display size known: as asked"},
  };
  for (const Case& c : cases) {
    const glm::ivec2 got = engine::fitWindowSize(c.wanted, c.usable);
    EXPECT_EQ(got.x, c.expected.x) << c.why;
    EXPECT_EQ(got.y, c.expected.y) << c.why;
    // An unknown display size is given as zero, which bounds nothing.
    if (c.usable.x > 0) {
      EXPECT_LE(got.x, c.usable.x) << c.why;
      EXPECT_LE(got.y, c.usable.y) << c.why;
    }
  }
}

}  // namespace
