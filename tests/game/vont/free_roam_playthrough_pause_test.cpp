// Free roam's pause on an Android phone, with virtual taps only: the pause
// button brings the pause dialog and interstitial 2 (the house advert covers
// the screen and holds the game still, then goes by itself); RESUME plays on;
// RESTART loads the free-roam scene anew behind the loading panel; MENU leaves
// for "Vont_MainMenu".

#include <gtest/gtest.h>

#include "engine/data/scene_manager.hpp"
#include "engine/services/ad_panel.hpp"
#include "game/vont/ui_manager.hpp"
#include "tests/support/vont/free_roam_playthrough.hpp"
#include "tests/support/vont/main_bundle.hpp"
#include "tests/support/vont/on_android.hpp"

namespace vont_test {
namespace {

constexpr double kAdvertTime = 3.5;  // the house interstitial closes after 3 s

TEST(FreeRoamPause, PauseShowsInterstitialTwoResumeRestartReloadsAndMenuLeaves) {
  OnAndroid android;
  PlaythroughOptions options;
  options.drive = false;
  options.limit = 60;
  FreeRoamPlaythrough play(FreeRoamGoal{}, options);
  ASSERT_TRUE(play.loaded());
  MainBundle menu(play.world());
  play.play(1);
  engine::World& world = play.world();
  auto advert = [&] { return world.find(engine::ads::AdPanel::kObjectName); };
  auto pause = [&] {
    ASSERT_TRUE(tapNamed(world, "PauseButton"));
    play.step();
    ASSERT_TRUE(vont::UIManager::instance);
    EXPECT_TRUE(shows(vont::UIManager::instance->PauseDialouge.get()));
    EXPECT_EQ(world.time.timeScale, 0);
    EXPECT_TRUE(shows(advert())) << "the interstitial does not show";
    // The advert goes by itself; the game stays paused under the pause dialog.
    EXPECT_TRUE(play.stepUntil([&] { return !shows(advert()); }, kAdvertTime));
    EXPECT_EQ(world.time.timeScale, 0);
  };

  pause();
  const double gameTime = world.time.time;
  ASSERT_TRUE(tapNamed(world, "Resume"));
  play.play(1);
  EXPECT_FALSE(shows(vont::UIManager::instance->PauseDialouge.get()));
  EXPECT_EQ(world.time.timeScale, 1);
  EXPECT_GT(world.time.time, gameTime + 0.5);

  pause();
  const engine::Ref<engine::Component> before = play.level().running();
  ASSERT_TRUE(tapNamed(world, "Restart"));
  ASSERT_TRUE(play.stepUntil([&] { return play.level().running() && play.level().running() != before; }, 5))
      << "the scene was not loaded again";
  EXPECT_EQ(world.system<engine::SceneManager>().activeSceneName(), "Vont_GamePlayFreeMode");
  play.play(1);
  EXPECT_EQ(world.time.timeScale, 1);

  pause();
  ASSERT_TRUE(tapNamed(world, "Menu"));
  ASSERT_TRUE(play.stepUntil([&] { return world.system<engine::SceneManager>().activeSceneName() == "Vont_MainMenu"; }, 5));
  play.world().frames(30, 1.0f / 30);  // the menu's first second, no hands on it

  EXPECT_EQ(play.adCalls(), (std::vector<std::string>{"showInterstitial 2", "showInterstitial 2",
                                                      "showInterstitial 2", "showBanner 0"}));
  EXPECT_EQ(play.analytics(), std::vector<std::string>{"Vont_MainMenu"});
  EXPECT_TRUE(play.errors().empty()) << joined(play.errors());
}

}  // namespace
}  // namespace vont_test
