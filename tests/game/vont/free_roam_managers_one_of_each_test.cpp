// One run of free roam with both managers in the scene: one current form that
// every reader sees after each switch, one health and bar for every damage
// source, and one end per run with one booking, one flush and one analytics text.

#include <functional>

#include <gtest/gtest.h>

#include "game/combat/free_roam_link.hpp"
#include "game/combat/mission_link.hpp"
#include "game/vont/combat/vont_aim.hpp"
#include "kits/common/active_player.hpp"
#include "tests/game/vont/free_roam_managers_fixture.hpp"

namespace vont_test {
namespace {

class OneRun : public FreeRoamFixture {
 protected:
  void expectOneForm(engine::SceneObject* form) {
    EXPECT_EQ(manager->activePlayer.get(), form);
    EXPECT_EQ(fm->activePlayer.get(), form);
    EXPECT_EQ(kits::findActivePlayer(world), form);
    EXPECT_EQ(vont::vontAim(world).player, form);
    EXPECT_EQ(combat::findFreeRoam(world)->freeRoamPlayer(), form);
  }
  void expectOneHealth(float health) {
    EXPECT_FLOAT_EQ(fm->playerHealth, health);
    EXPECT_FLOAT_EQ(manager->playerHealth, health);
    EXPECT_FLOAT_EQ(fm->healthSlider->fillAmount, health / fm->maxHealth);
  }
  // Robot to car by the transformation figure, as the button runs it.
  void transformRobotToCar() {
    manager->ReverseTransform(2);
    manager->StopTransformation();
  }
};

TEST_F(OneRun, EverySwitchLeavesOneFormForEveryReader) {
  begin();
  expectOneForm(robot);
  transformRobotToCar();
  expectOneForm(car);
  EXPECT_TRUE(cameras[2]->activeSelf());
  EXPECT_EQ(fm->activeCamera.get(), cameras[2]);
  EXPECT_TRUE(manager->carToRobBtn->activeSelf());

  fm->TransformCurrentPlayer(2);  // the bike
  expectOneForm(bike);
  EXPECT_FALSE(cameras[2]->activeSelf());
  EXPECT_TRUE(cameras[3]->activeSelf());
  EXPECT_TRUE(manager->bikeToRobBtn->activeSelf());
  EXPECT_FALSE(manager->carToRobBtn->activeSelf());

  manager->ReverseTransform(1);  // bike to robot
  manager->StopTransformation();
  expectOneForm(robot);
  EXPECT_FALSE(cameras[3]->activeSelf());
  EXPECT_TRUE(manager->robToCarBtn->activeSelf());
}

TEST_F(OneRun, EveryDamageSourceLowersTheOneHealth) {
  struct Source {
    const char* name;
    std::function<void(float)> hurt;
  };
  begin();
  const Source sources[] = {
      {"rockets and enemy bullets (mission link)", [](float d) { combat::hurtMissionPlayer(d); }},
      {"the Vont manager", [&](float d) { manager->ReducePlayerHealth(d); }},
      {"hazards (free-roam link)", [&](float d) { combat::findFreeRoam(world)->ReducePlayerHealth(d); }},
      {"the free-roam manager", [&](float d) { fm->ReducePlayerHealth(d); }},
  };
  float health = 100;
  for (const Source& s : sources) {
    SCOPED_TRACE(s.name);
    s.hurt(10);
    health -= 10;
    expectOneHealth(health);
  }
  transformRobotToCar();
  combat::hurtMissionPlayer(5);
  expectOneHealth(health - 5);
}

TEST_F(OneRun, ADeathEndsTheRunOnceAndTheClockCannotWinItAfter) {
  manager->blast = taggedTemplate("Blast", "Untagged");
  begin();
  transformRobotToCar();
  fm->totalScore = 120;
  combat::hurtMissionPlayer(60);
  combat::hurtMissionPlayer(60);
  fm->ReducePlayerHealth(60);
  EXPECT_EQ(countNamed("Blast"), 1);  // the car blows up, as in a mission
  EXPECT_TRUE(timer->stop);
  EXPECT_FALSE(manager->isInvoking("ActiveEnemies"));
  step(2.1);
  EXPECT_TRUE(freeUi->LoseDialouge->activeSelf());

  // The clock would have run out now: the run has already ended.
  timer->stop = false;
  timer->timeLeft = 0.1f;
  world.time.timeScale = 1;
  step(3.5);  // past the mission core's delayed lose too
  EXPECT_FALSE(freeUi->WinDialouge->activeSelf());
  EXPECT_EQ(analyticsCount("Free Mode 0 End"), 1);
  EXPECT_EQ(analyticsCount("Free Mode Vont 0 Win"), 0);
  EXPECT_EQ(launch::keys::Reward.get(), 120);
  EXPECT_EQ(flushedReward(), 120);
  EXPECT_EQ(traced("prefs-flush"), 1);
  EXPECT_FALSE(ui->UIScreens[3]->activeSelf());  // the mission lose panel stays away
}

TEST_F(OneRun, AWinByTheClockIsTheOnlyEndEvenWhenDeathFollows) {
  begin();
  fm->totalScore = 30;
  timer->timeLeft = 0.1f;
  step(0.5);
  EXPECT_TRUE(freeUi->WinDialouge->activeSelf());
  world.time.timeScale = 1;
  fm->ReducePlayerHealth(500);
  step(2.5);
  EXPECT_FALSE(freeUi->LoseDialouge->activeSelf());
  EXPECT_EQ(analyticsCount("Free Mode Vont 0 Win"), 1);
  EXPECT_EQ(analyticsCount("Free Mode 0 End"), 0);
  EXPECT_EQ(launch::keys::Reward.get(), 30);
  EXPECT_EQ(traced("prefs-flush"), 1);
}

TEST_F(OneRun, OneScoreOnScreenWhateverEarnsIt) {
  begin();
  manager->PointsEarned(25);
  fm->ScoreText(20);
  combat::findFreeRoam(world)->ScoreText(5);
  EXPECT_EQ(fm->totalScore, 50);
  EXPECT_EQ(fm->totalScoreText->text, "50");
}

// Each manager on its own: the step that needs the other does nothing.
TEST_F(OneRun, WithoutTheFreeRoamManagerTheVontManagerKeepsItsOwnShare) {
  world.destroyImmediate(*fm);
  begin();
  manager->PointsEarned(25);
  EXPECT_EQ(manager->pointsEarned, 25);
  manager->ReducePlayerHealth(30);
  EXPECT_FLOAT_EQ(manager->playerHealth, 70);
  manager->EnableFreeModePlayer(2);
  EXPECT_EQ(manager->activePlayer.get(), car);

  // Its own end: once, with the clock stopped, so no win follows the loss.
  manager->ReducePlayerHealth(100);
  step(3.1);
  EXPECT_TRUE(ui->UIScreens[3]->activeSelf());
  EXPECT_TRUE(timer->stop);
  timer->stop = false;
  timer->timeLeft = 0.1f;
  world.time.timeScale = 1;
  step(0.5);
  EXPECT_EQ(analyticsCount("Free Mode 0 End"), 1);
  EXPECT_EQ(analyticsCount("Free Mode Vont 0 Win"), 0);
}

TEST_F(OneRun, WithoutTheFreeRoamUiADeathStillEndsTheRunOnce) {
  world.destroyImmediate(*freeUi);
  begin();
  fm->ReducePlayerHealth(150);
  step(3);
  EXPECT_TRUE(fm->gameOver);
  EXPECT_TRUE(fm->runEnded());
  EXPECT_TRUE(manager->levelEnded());
  EXPECT_EQ(traced("prefs-flush"), 0);
}

}  // namespace
}  // namespace vont_test
