// The window's size and fullscreen flag kept in the preference store between runs.

#include <gtest/gtest.h>

#include "app/window_settings.hpp"
#include "engine/services/preference_store.hpp"

namespace {

TEST(WindowSettings, OpensAsStoredOrAtTheDefault) {
  struct Case {
    int width, height, fullscreen;  // stored; 0 width: nothing stored
    int expectWidth, expectHeight;
    bool expectFullscreen;
  };
  const Case cases[] = {
      {0, 0, 0, 1280, 720, false},        // a first run
      {1000, 700, 1, 1000, 700, true},    // as left last time
      {-5, 700, 0, 1280, 720, false},     // no size at all: the default
      {90000, 700, 0, 1280, 720, false},  // nor is this
  };
  for (const Case& c : cases) {
    engine::PreferenceStore store;
    if (c.width != 0) {
      store.setInt("WindowWidth", c.width);
      store.setInt("WindowHeight", c.height);
      store.setInt("WindowFullscreen", c.fullscreen);
    }
    const engine::WindowOptions o = app::storedWindowOptions(store);
    EXPECT_EQ(o.width, c.expectWidth) << c.width;
    EXPECT_EQ(o.height, c.expectHeight) << c.width;
    EXPECT_EQ(o.fullscreen, c.expectFullscreen) << c.width;
  }
}

TEST(WindowSettings, AWindowIsStoredAsItIsNow) {
  engine::Window window;
  engine::WindowOptions options;
  options.offscreen = true;
  options.width = 800;
  options.height = 600;
  std::string why;
  if (!window.open(options, why)) GTEST_SKIP() << "no window through SDL's offscreen driver: " << why;
  engine::PreferenceStore store;
  app::storeWindow(window, store);
  EXPECT_EQ(store.getInt("WindowWidth"), 800);
  EXPECT_EQ(store.getInt("WindowHeight"), 600);
  EXPECT_EQ(store.getInt("WindowFullscreen", -1), 0);
  const engine::WindowOptions again = app::storedWindowOptions(store);
  EXPECT_EQ(again.width, 800);
  EXPECT_EQ(again.height, 600);
}

}  // namespace
