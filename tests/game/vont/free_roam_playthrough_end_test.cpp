// The end of a free-roam run, with virtual inputs and taps only: the car takes
// the score pickup nearest the start (+20), drives up to the nearest soldier,
// stops within his range and stays under his fire until the run is lost. The
// lose dialog shows "You have Earned N pts", "Reward" rises by N once and is
// written out, "Free Mode 0 End" is sent once; MENU then leaves for the Vont
// menu and adds nothing.

#include <gtest/gtest.h>

#include "engine/data/scene_manager.hpp"
#include "engine/input/virtual_input.hpp"
#include "engine/ui/text.hpp"
#include "game/launch/catalogue.hpp"
#include "game/vont/free_roam/collect_pickup.hpp"
#include "game/vont/ui_manager.hpp"
#include "kits/car/car_controller.hpp"
#include "tests/support/vont/free_roam_playthrough.hpp"
#include "tests/support/vont/main_bundle.hpp"

namespace vont_test {
namespace {

constexpr float kUnderFire = 9;  // metres from the soldier where the car stops (his range is 30)
constexpr int kRewardBefore = 70;

FreeRoamGoal scoreThenSoldier() {
  FreeRoamGoal goal;
  goal.target = [](const FreeRoamLevel& level) -> engine::SceneObject* {
    if (FreeRoamLevel::freeRoam()->totalScore == 0)
      return level.nearest<vont::CollectPickup>(
          [](const vont::CollectPickup& p) { return p.isAmmoPickup && !p.isStuntPickup && !p.isMissionCoin; });
    return level.nearestTagged({"Enemy"});
  };
  return goal;
}

// Once paid, the car brakes and stands still within the nearest soldier's range.
bool standUnderFire(playtest::Playthrough& play, std::set<std::string>&) {
  auto& level = static_cast<FreeRoamLevel&>(play.level());
  engine::SceneObject* car = level.player();
  engine::SceneObject* soldier = FreeRoamLevel::freeRoam()->totalScore > 0 ? level.nearestTagged({"Enemy"}) : nullptr;
  if (!car || !soldier || playtest::flatDistance(car->position(), soldier->position()) > kUnderFire) return false;
  auto* controller = car->get<kits::CarController>();
  engine::VirtualInput::get().setAxis("Vertical", controller && controller->speed() > 1 ? -1.0f : 0.0f);
  return true;
}

TEST(FreeRoamEnd, DeathUnderFireShowsThePointsBooksThemOnceAndMenuAddsNothing) {
  PlaythroughOptions options;
  options.limit = 150;
  options.shoot = false;
  options.prefs = {{"Reward", kRewardBefore}};
  options.pilot = standUnderFire;
  FreeRoamPlaythrough play(scoreThenSoldier(), options);
  ASSERT_TRUE(play.loaded());
  MainBundle menu(play.world());
  const PlaythroughResult result = play.run();
  ASSERT_EQ(result.outcome, Outcome::lost);
  auto* fm = play.freeRoam();
  auto* ui = vont::UIManager::instance.get();
  ASSERT_TRUE(fm && ui);
  ASSERT_TRUE(play.stepUntil([&] { return shows(ui->LoseDialouge.get()); }, 3)) << "no lose dialog";
  const int points = fm->totalScore;
  EXPECT_GE(points, 20);
  EXPECT_EQ(ui->rewardTextLost->text, "You have Earned " + std::to_string(points) + " pts");
  EXPECT_EQ(launch::keys::Reward.get(), kRewardBefore + points);
  EXPECT_FALSE(play.trace().named("prefs-flush").empty()) << "the reward was not written out";

  ASSERT_TRUE(tapNamed(play.world(), "Menu"));
  ASSERT_TRUE(play.stepUntil(
      [&] { return play.world().system<engine::SceneManager>().activeSceneName() == "Vont_MainMenu"; }, 5));
  EXPECT_EQ(launch::keys::Reward.get(), kRewardBefore + points) << "MENU booked the points again";

  play.world().frames(30, 1.0f / 30);  // the menu's first second, no hands on it
  EXPECT_EQ(play.analytics(), (std::vector<std::string>{"Free Mode 0 End", "Vont_MainMenu"})) << joined(play.analytics());
  // On the desktop no advert shows; the menu asks for its banner (which shows nothing there).
  EXPECT_EQ(play.adCalls(), std::vector<std::string>{"showBanner 0"});
  EXPECT_TRUE(play.errors().empty()) << joined(play.errors());
}

}  // namespace
}  // namespace vont_test
