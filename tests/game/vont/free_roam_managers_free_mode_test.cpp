// The free-roam manager: the mission timer and its text, the car mission's
// kills and completion, the coin mission's end, the rewarded continue, health
// and its bar, the form switch and the notices.

#include <memory>

#include <gtest/gtest.h>

#include "engine/services/ads.hpp"
#include "engine/services/local_ads.hpp"
#include "game/vont/combat/vont_enemy_fire_grounded.hpp"
#include "tests/game/vont/free_roam_managers_fixture.hpp"

namespace vont_test {
namespace {

// Drives the free-roam manager by direct calls and by stepping the scene, then reads its fields,
// panels and texts. The scene is inactive until begin(), so weapons, the nitrous button and the ad
// provider are put in place before it. Long waits are cut by writing timeLeft, and kills go
// through a real enemy, so counting, scoring and completion run together. The ad provider outlives
// a test, so the destructor takes it out again.
class FreeModeManagerTest : public FreeRoamFixture {
 protected:
  ~FreeModeManagerTest() override { engine::ads::setProvider(nullptr); }

  // Takes an enemy's whole health in one hit. The manager is not called from here: it learns of
  // the kill from the enemy's own death.
  void killOne() {
    auto& enemy = world.create("Soldier").add<vont::Vont_EnemyFireGrounded>();
    enemy.enemyHealth = 10;
    enemy.ReduceEnemyHealth(10);
  }
  // With videos false, ShowRewardedVideo ends in the notice; with true, the video lasts one
  // second, which a step of 1.2 covers.
  std::shared_ptr<engine::ads::LocalAdProvider> installAds(bool videos) {
    auto ads = std::make_shared<engine::ads::LocalAdProvider>();
    ads->videosAvailable = videos;
    ads->videoSeconds = 1;
    engine::ads::setProvider(ads);
    engine::ads::initialize(true);
    return ads;
  }
};

TEST_F(FreeModeManagerTest, TheTimerShowsTwoDigitFieldsFromItsFirstFrame) {
  struct Case {
    float from;
    double after;
    const char* text;
  };
  begin();
  // The fields show whole seconds rounded down: one frame after 120 the clock holds a little under
  // 120, which is 1 minute and 59 seconds. 3600 gives 59:59, so the minutes fill both digits.
  for (const Case c : {Case{120, 0, "01:59"}, Case{10, 0.5, "00:09"}, Case{600, 0, "09:59"}, Case{3600, 0, "59:59"}}) {
    SCOPED_TRACE(c.text);
    fm->isMissionAssigned = true;
    fm->StartTimer(c.from);
    world.frame(kDt);
    step(c.after);
    EXPECT_EQ(fm->timerText->text, c.text);
  }
}

TEST_F(FreeModeManagerTest, AMissionWhoseTimeRunsOutFailsAt0000) {
  begin();
  fm->AcceptMission();
  EXPECT_TRUE(fm->timerText->object().parent()->activeSelf());
  // AcceptMission sets at least two minutes, so the clock is cut short by hand to run out within
  // the next step.
  fm->timeLeft = 0.5f;
  step(1);
  EXPECT_EQ(fm->timerText->text, "00:00");
  EXPECT_TRUE(fm->stop);
  EXPECT_TRUE(fm->missionOver->activeSelf());
  EXPECT_FALSE(fm->timerText->object().parent()->activeSelf());
  EXPECT_TRUE(fm->isMissionAssigned);  // the dialog's close clears the flags
  fm->MissionFailedClickClose();
  EXPECT_FALSE(fm->isMissionAssigned);
  EXPECT_FALSE(fm->missionOver->activeSelf());
}

TEST_F(FreeModeManagerTest, TheTenthKillCompletesTheCarMissionAndEndsItsTimer) {
  begin();
  fm->AcceptMission();
  // The start time is checked as a range because it is not fixed: 120 up to, but not including,
  // 240.
  EXPECT_GE(fm->timeLeft, 120);
  EXPECT_LT(fm->timeLeft, 240);
  for (int k = 0; k < 9; ++k) killOne();
  // enemyCount runs down from 10 while the text counts up: after nine kills one is left and the
  // text says 9. The score is still 0, as kills within the mission earn nothing by themselves.
  EXPECT_EQ(fm->enemyCount, 1);
  EXPECT_EQ(fm->enemyCounter->text, "9");
  EXPECT_EQ(fm->totalScore, 0);
  killOne();
  EXPECT_EQ(fm->totalScore, 300);
  // Back at 10, ready for the next car mission.
  EXPECT_EQ(fm->enemyCount, 10);
  EXPECT_TRUE(fm->missionComplete->activeSelf());

  // Completion ends the mission: its clock is stopped, so no failed dialog
  // comes over the completed one; ten more kills score points, no second 300.
  fm->timeLeft = 1;
  step(2);
  EXPECT_FALSE(fm->missionOver->activeSelf());
  for (int k = 0; k < 10; ++k) killOne();
  EXPECT_EQ(fm->totalScore, 300 + 10 * vont::Vont_EnemyFireGrounded::kKillPoints);
  fm->DisableMission();
  EXPECT_FALSE(fm->isMissionAssigned);
  EXPECT_FALSE(fm->missionComplete->activeSelf());
}

// The failed dialog shows how far the mission got (the counter panel over it):
// the kills so far of the ten; closing the dialog clears the counter.
TEST_F(FreeModeManagerTest, TheFailedCarMissionShowsItsKillsOfTen) {
  begin();
  fm->AcceptMission();
  for (int k = 0; k < 4; ++k) killOne();
  fm->timeLeft = 0.5f;
  step(1);
  ASSERT_TRUE(fm->missionOver->activeSelf());
  EXPECT_TRUE(fm->enemyCounter->object().parent()->activeSelf());
  // Here the second text is the mission's total and the first the kills made, the reverse of
  // enemyCount, which would stand at 6.
  EXPECT_EQ(fm->enemyCounter->text + " / " + fm->totalCounter->text, "4 / 10");
  fm->MissionFailedClickClose();
  EXPECT_EQ(fm->enemyCounter->text + " / " + fm->totalCounter->text, "0 / 0");
}

TEST_F(FreeModeManagerTest, KillsAfterTheClockRanOutScorePointsAndCompleteNothing) {
  begin();
  fm->AcceptMission();
  for (int k = 0; k < 9; ++k) killOne();
  // Runs out with one kill missing, so the next kill would complete the mission if it still
  // counted.
  fm->timeLeft = 0.01f;
  step(2);
  ASSERT_TRUE(fm->missionOver->activeSelf());
  killOne();
  EXPECT_FALSE(fm->missionComplete->activeSelf()) << "completed over the failed dialog";
  // One kill's points in all: the nine made in time gave none, and the late one scores like a kill
  // outside a mission. enemyCount stays at 1.
  EXPECT_EQ(fm->totalScore, vont::Vont_EnemyFireGrounded::kKillPoints);
  EXPECT_EQ(fm->enemyCount, 1);
  // Closing the failed dialog ends it.
  fm->MissionFailedClickClose();
  EXPECT_FALSE(fm->isMissionAssigned);
}

TEST_F(FreeModeManagerTest, TheLastCoinOfATrailAdds2000) {
  begin();
  // Set up by hand, because the fixture has no coin trails and AcceptCoinMission would refuse to
  // start.
  fm->isMissionAssigned = true;
  fm->StartTimerCoins(90);
  fm->MissionCoinComplete();
  EXPECT_EQ(fm->totalScore, 2000);
  EXPECT_FALSE(fm->isMissionAssigned);
  EXPECT_TRUE(fm->missionComplete->activeSelf());
  EXPECT_FALSE(fm->timerText->object().parent()->activeSelf());
  EXPECT_FALSE(fm->enemyCounter->object().parent()->activeSelf()) << "the counter over the completed dialog";
}

TEST_F(FreeModeManagerTest, ACoinMissionWithoutItsTrailIsLoggedAndNotStarted) {
  begin();
  fm->currentCointController = 0;  // coinsMissions is empty
  // The offer panel is opened first, so the last check shows that a refusal closes it as well.
  fm->missionCoinPanel->setActive(true);
  engine::log::Capture log;
  fm->AcceptCoinMission();
  EXPECT_TRUE(log.contains("no coin trail 0"));
  EXPECT_FALSE(fm->isMissionAssigned);
  EXPECT_FALSE(fm->missionCoinPanel->activeSelf());
}

TEST_F(FreeModeManagerTest, TwoHitsInOneFrameStartOneGameOver) {
  begin();
  // Either hit alone is more than the 100 health, so the second one lands on a player already
  // dead.
  fm->ReducePlayerHealth(150);
  fm->ReducePlayerHealth(150);
  step(3);
  EXPECT_TRUE(fm->gameOver);
  EXPECT_TRUE(freeUi->LoseDialouge->activeSelf());
  EXPECT_EQ(analyticsCount("Free Mode 0 End"), 1);
  EXPECT_EQ(traced("prefs-flush"), 1);
}

TEST_F(FreeModeManagerTest, WithoutAVideoTheNoticeShowsFor2SecondsAndNothingElseChanges) {
  installAds(false);
  begin();
  fm->AcceptMission();
  const float left = fm->timeLeft;
  fm->ShowRewardedVideo();
  EXPECT_TRUE(fm->rewardedUnable->activeSelf());
  step(1.9);
  EXPECT_TRUE(fm->rewardedUnable->activeSelf());
  step(0.2);
  EXPECT_FALSE(fm->rewardedUnable->activeSelf());
  // The mission clock keeps running under the notice: 1.9 and 0.2 seconds have gone. The tolerance
  // covers the rounding to whole frames.
  EXPECT_NEAR(fm->timeLeft, left - 2.1f, 0.05f);
}

TEST_F(FreeModeManagerTest, AWatchedVideoContinuesTheFailedMission) {
  struct Case {
    bool car;
    int coinTrail;
    int minTime, maxTime;
  };
  installAds(true);
  begin();
  // The new time depends on the kind of mission: 120 to 239 seconds for cars, 60 to 119 for coins.
  // Both rows share one manager, so closing the mission at the end of the loop clears it for the
  // next.
  for (const Case c : {Case{true, 3, 120, 239}, Case{false, 0, 60, 119}}) {
    SCOPED_TRACE(c.car ? "car mission" : "coin mission");
    fm->isMissionAssigned = true;
    fm->isCarMission = c.car;
    fm->currentCointController = c.coinTrail;
    fm->StartTimer(1);
    step(1.5);
    ASSERT_TRUE(fm->missionOver->activeSelf());
    fm->ShowRewardedVideo();
    step(1.2);  // the video plays for a second
    EXPECT_FALSE(fm->missionOver->activeSelf());
    EXPECT_FALSE(fm->stop);
    // totalTime is checked and not timeLeft, which has already been running since the video ended
    // and could be below the minimum.
    EXPECT_GE(fm->totalTime, c.minTime);
    EXPECT_LE(fm->totalTime, c.maxTime);
    EXPECT_TRUE(fm->timerText->object().parent()->activeSelf());
    fm->MissionFailedClickClose();
  }
}

TEST_F(FreeModeManagerTest, TheBarFollowsEveryChangeOfHealth) {
  begin();
  fm->ReducePlayerHealth(60);
  EXPECT_FLOAT_EQ(fm->healthSlider->fillAmount, 0.4f);
  fm->HealthText();
  // Written straight to the field, so the frame after it has to bring the change to the bar and to
  // the Vont manager. Health goes from 40 to 140, while the bar stops at full.
  fm->playerHealth += 100;  // a health pickup, no upper limit
  world.frame(kDt);
  EXPECT_FLOAT_EQ(fm->healthSlider->fillAmount, 1.0f);
  EXPECT_FLOAT_EQ(manager->playerHealth, 140);
  EXPECT_TRUE(fm->healthText->activeSelf());
  step(1.6);
  EXPECT_FALSE(fm->healthText->activeSelf());
}

TEST_F(FreeModeManagerTest, SwitchingFormKeepsThePlaceAndTheHeading) {
  begin();
  // Pitched by 20 degrees and turned by 90, so a copy of the whole rotation would tilt the car.
  // Only the turn is kept, which makes the car's forward direction (1, 0, 0).
  robot->setPositionAndRotation({3, 1, 7}, engine::fromEuler({20, 90, 0}));
  fm->TransformCurrentPlayer(1);
  EXPECT_EQ(fm->activePlayer.get(), car);
  EXPECT_FALSE(robot->activeSelf());
  EXPECT_TRUE(car->activeSelf());
  // Form 1 uses camera 2, because the fixture's list of four cameras has two for the robot and the
  // manager's three forms take entries 0, 2 and 3.
  EXPECT_TRUE(cameras[2]->activeSelf());
  EXPECT_FALSE(cameras[0]->activeSelf());
  EXPECT_TRUE(canvases[2]->activeSelf());
  EXPECT_NEAR(glm::distance(car->position(), engine::vec3(3, 1, 7)), 0, 1e-4f);
  const engine::vec3 forward = car->rotation() * engine::vec3(0, 0, 1);
  EXPECT_NEAR(forward.x, 1, 1e-4f);  // facing the robot's heading, level
  EXPECT_NEAR(forward.y, 0, 1e-4f);

  engine::log::Capture log;
  fm->TransformCurrentPlayer(3);  // past the three forms
  EXPECT_TRUE(log.contains("TransformCurrentPlayer(3)"));
  EXPECT_EQ(fm->activePlayer.get(), car);
  EXPECT_TRUE(car->activeSelf());
}

TEST_F(FreeModeManagerTest, ScorePopupsAndNotices) {
  begin();
  // Shown first, to prove that a score popup takes the health notice down.
  fm->healthText->setActive(true);
  fm->ScoreText(20);
  EXPECT_FALSE(fm->healthText->activeSelf());
  EXPECT_EQ(fm->totalScoreText->text, "20");
  EXPECT_EQ(fm->scoreText->getInChildren<engine::Text>()->text, "+20");
  EXPECT_TRUE(fm->scoreText->activeSelf());
  step(1.1);
  EXPECT_FALSE(fm->scoreText->activeSelf());
}

TEST_F(FreeModeManagerTest, GunsGoOff15SecondsAfterTheLastPickup) {
  auto& gun = hidden("VehicleGun");
  fm->weapons = {&gun};
  begin();
  fm->EnableGuns();
  step(10);
  fm->EnableGuns();
  // Now 24.9 seconds after the first pickup and 14.9 after the second. The guns are still on, so
  // the second pickup restarted the wait and the first one's end did not cut it short.
  step(14.9);
  EXPECT_TRUE(gun.activeSelf());
  step(0.2);
  EXPECT_FALSE(gun.activeSelf());
}

TEST_F(FreeModeManagerTest, NitrousGoesAfter10Seconds) {
  auto& button = hidden("NosButton");
  fm->_nosBtn = &button;
  begin();
  fm->EnableNOS();
  EXPECT_TRUE(button.activeSelf());
  step(10.1);
  EXPECT_FALSE(button.activeSelf());  // no nitrous controller on it: only hidden
}

}  // namespace
}  // namespace vont_test
