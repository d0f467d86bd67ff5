/*
 * Checks that a live capture records logged text, finds it by substring and notices errors.
 */
#include "engine/core/log.hpp"

#include <gtest/gtest.h>

TEST(Log, CaptureSeesLinesAndLevels) {
  engine::log::Capture capture;
  engine::log::info("hello");
  engine::log::error("broken thing");
  EXPECT_TRUE(capture.contains("hello"));
  EXPECT_TRUE(capture.hasError());
  EXPECT_EQ(capture.count("thing"), 1);
}
