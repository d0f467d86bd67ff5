// The free-roam UI manager: pause and resume, the end of the run with its
// dialog, points, sound and time scale, and leaving free roam.

#include <gtest/gtest.h>

#include "tests/game/vont/free_roam_managers_fixture.hpp"

namespace vont_test {
namespace {

// Calls the UI manager as its buttons would, and ends runs either through startGameOver, with a
// result and a delay, or by killing the player. The end opens its dialog after the delay, then
// freezes time, mutes the scene and books the score into Reward. Checks on points read the stored
// value and often the file too, since only a flush gets them there. The extra audio source shows
// whether the rest of the scene is muted.
class FreeRoamUi : public FreeRoamFixture {
 protected:
  FreeRoamUi() {
    auto& engineSound = world.create("EngineSound").add<engine::AudioSource>();
    engineSound.playOnAwake = false;
    other = &engineSound;
  }
  engine::AudioSource* other = nullptr;
};

TEST_F(FreeRoamUi, PauseMutesAndFreezesResumeRestores) {
  begin();
  freeUi->Pause();
  EXPECT_TRUE(freeUi->PauseDialouge->activeSelf());
  EXPECT_FLOAT_EQ(world.time.timeScale, 0);
  EXPECT_TRUE(other->mute);
  freeUi->Resume();
  EXPECT_FALSE(freeUi->PauseDialouge->activeSelf());
  EXPECT_FLOAT_EQ(world.time.timeScale, 1);
  EXPECT_FALSE(other->mute);
}

TEST_F(FreeRoamUi, TwoGameOversShowOneDialogAndBookThePointsOnce) {
  begin();
  fm->totalScore = 250;
  freeUi->startGameOver("lost", 2);
  step(1);
  freeUi->startGameOver("lost", 2);
  // 2.1 seconds after the first call, but only 1.1 after the second, whose routine is still
  // waiting.
  step(1.1);
  EXPECT_TRUE(freeUi->LoseDialouge->activeSelf());
  EXPECT_EQ(freeUi->rewardTextLost->text, "You have Earned 250 pts");
  EXPECT_FLOAT_EQ(world.time.timeScale, 0);
  EXPECT_TRUE(other->mute);
  EXPECT_FALSE(fm->myAudio->mute);  // the lose sound is heard over the muted scene
  // Sound and time are restored by hand: the second routine's wait needs running time, and its
  // muting would not show on a source already muted.
  other->mute = false;
  world.time.timeScale = 1;
  step(1.1);  // the second routine only mutes again
  EXPECT_TRUE(other->mute);
  EXPECT_EQ(launch::keys::Reward.get(), 250);
  EXPECT_EQ(flushedReward(), 250);
  EXPECT_EQ(traced("prefs-flush"), 1);
  EXPECT_EQ(analyticsCount("Free Mode 0 End"), 1);
}

TEST_F(FreeRoamUi, AGameOverWhilePausedWaitsForTheResume) {
  begin();
  freeUi->Pause();
  freeUi->startGameOver("lost", 2);
  // The delay counts game time, which stands still while paused, so five seconds use up none of
  // the two. After the resume the full delay still has to pass.
  step(5);
  EXPECT_FALSE(freeUi->LoseDialouge->activeSelf());
  freeUi->Resume();
  step(1.9);
  EXPECT_FALSE(freeUi->LoseDialouge->activeSelf());
  step(0.2);
  EXPECT_TRUE(freeUi->LoseDialouge->activeSelf());
}

TEST_F(FreeRoamUi, ARunWithNoPointsLeavesTheRewardAlone) {
  // A value from before the run, so that any write by the end would show.
  launch::keys::Reward.set(40);
  begin();
  freeUi->startGameOver("lost", 0);
  world.frame(kDt);
  EXPECT_EQ(freeUi->rewardTextLost->text, "You have Earned 0 pts");
  EXPECT_EQ(launch::keys::Reward.get(), 40);
}

TEST_F(FreeRoamUi, LeavingAfterTheEndBooksNothingAgain) {
  begin();
  fm->totalScore = 90;
  fm->ReducePlayerHealth(500);
  step(2.1);
  ASSERT_TRUE(freeUi->LoseDialouge->activeSelf());
  // The 90 points were booked when the dialog opened. Leaving by either button must not make them
  // 180.
  freeUi->Menu();
  EXPECT_FLOAT_EQ(world.time.timeScale, 1);
  EXPECT_EQ(launch::keys::Reward.get(), 90);
  freeUi->Restart();
  EXPECT_EQ(launch::keys::Reward.get(), 90);
  EXPECT_EQ(traced("prefs-flush"), 1);
}

TEST_F(FreeRoamUi, LeavingBeforeTheEndDialogOpensKeepsThePointsOnce) {
  begin();
  fm->totalScore = 90;
  fm->ReducePlayerHealth(500);
  // Still inside the delay, so nothing is booked yet and Menu has to do it.
  step(0.5);
  freeUi->Menu();
  EXPECT_EQ(launch::keys::Reward.get(), 90);
  EXPECT_EQ(flushedReward(), 90);
  // Runs past the time at which the dialog was due: the pending end must not book the points
  // again.
  step(2);
  EXPECT_EQ(launch::keys::Reward.get(), 90);
}

TEST_F(FreeRoamUi, FreeRoamHasNoNextLevel) {
  launch::keys::CurrentLevel.set(3);
  begin();
  freeUi->startGameOver("won", 0);
  world.frame(kDt);
  EXPECT_TRUE(freeUi->WinDialouge->activeSelf());
  EXPECT_FALSE(freeUi->Next->activeSelf());
  // Called directly although the button is hidden: the level must stay at 3 and no loading dialog
  // may open.
  freeUi->NextLevel();
  EXPECT_EQ(launch::keys::CurrentLevel.get(), 3);
  EXPECT_FALSE(freeUi->LoadingDialouge->activeSelf());
}

TEST_F(FreeRoamUi, DisableAllControlsHidesEveryControl) {
  auto& a = world.create("ControlA");
  auto& b = world.create("ControlB");
  freeUi->Controls = {&a, &b};
  begin();
  freeUi->DisableAllControls();
  EXPECT_FALSE(a.activeSelf());
  EXPECT_FALSE(b.activeSelf());
}

// A won end with no free-roam manager in the scene: the level path of the keys.
class LevelPathUi : public ::testing::Test {
 protected:
  // The store is installed before the UI manager starts, and the object stays inactive until its
  // fields are set.
  LevelPathUi() {
    store.emplace(dir.path() / "prefs.json");
    engine::PreferenceStore::install(&*store);
    auto& o = world.create("UI");
    o.setActive(false);
    ui = &o.add<vont::UIManager>();
    ui->Next = &world.create("Next");
    ui->WinDialouge = &world.create("Win");
    ui->WinDialouge->setActive(false);
    o.setActive(true);
    world.frame(0.02f);
  }
  // Runs before the members are destroyed, so the installed pointer never outlives the store.
  ~LevelPathUi() override { engine::PreferenceStore::install(nullptr); }

  // Declared before the store, whose file lies in it, and so destroyed after it.
  testing_support::TempDir dir{"vont-free-ui"};
  std::optional<engine::PreferenceStore> store;
  engine::World world;
  vont::UIManager* ui = nullptr;
};

TEST_F(LevelPathUi, AWinUnlocksTheNextLevelOrHidesNextOnTheLast) {
  struct Case {
    int current, unlockedBefore, unlockedAfter;
    bool next;
  };
  // Winning level 3 unlocks 4, but never lowers a 5 already reached. Level 14 is the last, so
  // nothing is unlocked and Next is hidden.
  for (const Case c : {Case{3, 3, 4, true}, Case{3, 5, 5, true}, Case{14, 14, 14, false}}) {
    SCOPED_TRACE(c.current);
    launch::keys::CurrentLevel.set(c.current);
    launch::keys::UnlockedLevels.set(c.unlockedBefore);
    // The rows share one UI manager, so the flag and the button are set back before each end.
    ui->gameOverOnce = true;
    ui->Next->setActive(true);
    ui->startGameOver("won", 0);
    world.frame(0.02f);
    EXPECT_EQ(launch::keys::UnlockedLevels.get(), c.unlockedAfter);
    EXPECT_EQ(ui->Next->activeSelf(), c.next);
    EXPECT_FALSE(ui->WinDialouge->activeSelf());  // the dialog needs the free-roam manager
  }
}

}  // namespace
}  // namespace vont_test
