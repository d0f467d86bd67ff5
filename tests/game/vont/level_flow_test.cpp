// The in-level UI and the level timer: typing, the clock in scaled time, pause
// and resume, rewards and unlocking, and the next-level bound.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/audio/audio_system.hpp"
#include "engine/core/log.hpp"
#include "engine/services/platform.hpp"
#include "engine/ui/text.hpp"
#include "game/vont/vont_rotating_cam_script.hpp"
#include "tests/game/vont/mission_fixture.hpp"
#include "tests/support/case_names.hpp"
#include "tests/support/trace_reading.hpp"

namespace vont_test {
namespace {

using LevelFlow = MissionFixture;

// The text starts as "a", so sizes 2 and 3 mark the arrival of "b" and "c", at 0.04 s and 0.08 s.
// The routine waits once more after the last letter and ends near 0.12 s.
TEST_F(LevelFlow, TyperAddsOneLetterEvery40MillisecondsAfterTheOld) {
  auto& car = vehicle(Kind::car, "Car");
  level(1, {&car});
  start(0);
  auto& box = world.create("Box");
  auto& text = box.add<engine::Text>();
  text.text = "a";
  auto& sound = box.add<engine::AudioSource>();
  sound.playOnAwake = false;
  auto routine = ui->startRoutine(ui->Typer("bc", &text));
  const double started = world.time.time;
  double second = -1, first = -1;
  // The loop ends when the routine does, or after one second, so a typer that never finishes fails
  // the test instead of hanging it.
  while (routine && world.time.time - started < 1) {
    world.frame(kDt);
    if (first < 0 && text.text.size() == 2) first = world.time.time - started;
    if (second < 0 && text.text.size() == 3) second = world.time.time - started;
  }
  const double ended = world.time.time - started;
  EXPECT_NEAR(first, 0.04, kDt);
  EXPECT_NEAR(second, 0.08, kDt);
  EXPECT_NEAR(ended, 0.12, kDt);
  EXPECT_EQ(text.text, "abc");
}

// Each box needs two taps while it types: the first fills in the text and leaves the box open, the
// second closes it. The story's second tap opens the instructions, and theirs starts the clock.
TEST_F(LevelFlow, ATapWhileABoxTypesShowsTheWholeTextAndTheNextTapCloses) {
  auto& car = vehicle(Kind::car, "Car");
  level(1, {&car});
  start(0);
  ASSERT_TRUE(ui->StartingStory->activeSelf());
  // Without this the first tap would meet a finished text and close the box, and the test would
  // check the wrong case.
  ASSERT_NE(ui->StoryText->text, "Once") << "the story is still typing";
  ui->CloseStoryBox();
  EXPECT_TRUE(ui->StartingStory->activeSelf());
  EXPECT_EQ(ui->StoryText->text, "Once");
  step(0.5);
  EXPECT_EQ(ui->StoryText->text, "Once") << "the stopped typer adds nothing";
  ui->CloseStoryBox();
  EXPECT_FALSE(ui->StartingStory->activeSelf());
  ASSERT_TRUE(ui->instructionBox->activeSelf());

  ui->CloseMissionDialog();
  EXPECT_TRUE(ui->instructionBox->activeSelf());
  EXPECT_EQ(ui->textbox->text, "Go");
  EXPECT_TRUE(timer->stop) << "the level has not started yet";
  ui->CloseMissionDialog();
  EXPECT_FALSE(ui->instructionBox->activeSelf());
  EXPECT_FALSE(timer->stop);
}

// The level at index 1 opens with the instructions. "Go" has two letters, so one second is ample
// for the typer to finish, and a single tap then closes the box.
TEST_F(LevelFlow, ATapAfterTheTextHasTypedClosesAtOnce) {
  auto& car = vehicle(Kind::car, "Car");
  level(1, {&car});
  level(1, {&car});
  start(1);
  step(1);
  EXPECT_EQ(ui->textbox->text, "Go");
  ui->CloseMissionDialog();
  EXPECT_FALSE(ui->instructionBox->activeSelf());
}

// Both cases run on one manager, in order: OnRestart marks a retry, which the following
// ActivateLevel uses up, so that GotoHome starts from a clean state and the story is told again.
TEST_F(LevelFlow, TheFirstLevelsStoryIsToldOnceNotOnARetry) {
  auto& car = vehicle(Kind::car, "Car");
  level(1, {&car});
  start(0);
  EXPECT_TRUE(ui->StartingStory->activeSelf());
  struct Case {
    const char* leave;
    bool story;  // the level's next start opens with the story
  };
  for (const Case& c : {Case{"OnRestart", false}, Case{"GotoHome", true}}) {
    SCOPED_TRACE(c.leave);
    // Both boxes are closed by hand so that the expectations see just what ActivateLevel opens.
    ui->StartingStory->setActive(false);
    ui->instructionBox->setActive(false);
    if (std::string(c.leave) == "OnRestart")
      ui->OnRestart();
    else
      ui->GotoHome();
    manager->ActivateLevel();  // as the reloaded scene's first frame does
    EXPECT_EQ(ui->StartingStory->activeSelf(), c.story);
    EXPECT_EQ(ui->instructionBox->activeSelf(), !c.story);
  }
  EXPECT_FALSE(common::MissionUI::takeRetry()) << "a level start takes the retry";
}

// The shot's camera starts inactive, so finding it active after a second shows that the shot
// itself switched it on.
TEST_F(LevelFlow, StartingTheLevelEndsTheOpeningShot) {
  auto& car = vehicle(Kind::car, "Car");
  level(1, {&car});
  level(1, {&car});
  auto& shotCamera = world.create("ShotCamera");
  shotCamera.setActive(false);
  auto& shot = world.create("OpeningShot").add<vont::Vont_RotatingCamScript>();
  shot.rotatingCamera = &shotCamera;
  start(1);
  step(1);
  ASSERT_TRUE(shotCamera.activeSelf()) << "the shot circles while the briefing shows";
  ui->CloseMissionDialog();
  EXPECT_FALSE(shotCamera.activeSelf()) << "the player plays from the level's camera";
  // The long wait shows that the ended shot does not switch its camera on again later.
  step(6);
  EXPECT_FALSE(shotCamera.activeSelf());
}

// Of the 0.5 s on the clock, 0.25 s run before the pause, which leaves 0.25 s after it. The 2 s
// spent paused would be enough to lose the level if they counted.
TEST_F(LevelFlow, TimerCountsScaledTimeAndEndsTheMissionAsALoss) {
  auto& car = vehicle(Kind::car, "Car");
  level(1, {&car});
  start(0);
  EXPECT_TRUE(timer->stop);
  EXPECT_FLOAT_EQ(timer->timeLeft, 180);
  timer->StartTimer(0.5f);
  step(0.25);
  ui->OnPause();
  step(2);  // paused time does not count
  EXPECT_FALSE(screenShown(3));
  ui->OnResume();
  const double took = secondsUntil([&] { return screenShown(3); });
  EXPECT_NEAR(took, 0.25, 2 * kDt);
  EXPECT_TRUE(timer->stop);
  EXPECT_EQ(analyticsTexts().back(), "Vont_Level 1 Lose");
}

// Panel 1 is the pause panel. Volume, time scale, panel and siren are each checked on both sides,
// so a resume that forgets one of them fails.
TEST_F(LevelFlow, PauseSilencesAndFreezesResumeRestores) {
  auto& car = vehicle(Kind::car, "Car");
  level(1, {&car});
  start(0);
  auto& audio = engine::AudioSystem::of(world);
  ui->OnPause();
  EXPECT_FLOAT_EQ(audio.listenerVolume(), 0);
  EXPECT_FLOAT_EQ(world.time.timeScale, 0);
  EXPECT_TRUE(screenShown(1));
  EXPECT_TRUE(manager->policeSiren->mute);
  ui->OnResume();
  EXPECT_FLOAT_EQ(audio.listenerVolume(), 1);
  EXPECT_FLOAT_EQ(world.time.timeScale, 1);
  EXPECT_FALSE(screenShown(1));
  EXPECT_FALSE(manager->policeSiren->mute);
}

// The second OnPause must neither ask for another interstitial nor need a second OnResume to undo
// it.
TEST_F(LevelFlow, PausingAPausedGameChangesNothing) {
  auto& car = vehicle(Kind::car, "Car");
  level(1, {&car});
  start(0);
  engine::platform::setKind(engine::platform::Kind::android);
  ui->OnPause();
  ui->OnPause();  // the pause key also reaches the pause button under the pause panel
  // The platform kind outlives this test's world, so it is put back before anything else is
  // checked.
  engine::platform::setKind(engine::platform::Kind::desktop);
  EXPECT_EQ(testing_support::interstitialPlacements(trace).size(), 1u);
  ui->OnResume();
  EXPECT_FLOAT_EQ(world.time.timeScale, 1);
  EXPECT_FALSE(screenShown(1));
}

// Levels count from zero here. Winning 3 with 3 unlocked raises the key to 4; winning it again
// with 4 unlocked leaves 4; winning 14, the last, unlocks nothing and hides the next button. The
// points are paid in all three cases, replays included: 400, then 800, then 2300 with the last
// level's 1500.
TEST_F(LevelFlow, WinningRewardsAndUnlocksOnlyFromTheHighestUnlockedLevel) {
  struct Case {
    int level;
    int unlockedBefore;
    int unlockedAfter;
    bool nextButton;
  };
  const Case cases[] = {{3, 3, 4, true}, {3, 4, 4, true}, {14, 14, 14, false}};
  auto& car = vehicle(Kind::car, "Car");
  for (int i = 0; i < 15; ++i) level(1, {&car});
  start(0);
  int reward = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    launch::keys::UnlockedLevels.set(c.unlockedBefore);
    launch::keys::OpenSelectedLevel.set(c.level);
    manager->levelno = c.level;
    manager->levelStats = stats[static_cast<size_t>(c.level)];
    // A case that hides the button must not decide the result of the next one.
    ui->nextLevelBtn->setActive(true);
    ui->GameOver(true);
    reward += stats[static_cast<size_t>(c.level)]->levelPoints;
    EXPECT_EQ(launch::keys::Reward.get(), reward);
    EXPECT_EQ(launch::keys::UnlockedLevels.get(), c.unlockedAfter);
    EXPECT_EQ(ui->nextLevelBtn->activeSelf(), c.nextButton);
  }
}

// Whatever ends the level first decides it: a plane crash after the win, or the
// chain's last objective completing after the death, shows no second panel and
// books nothing more.
struct LevelEndCase {
  const char* name;
  bool firstWon;
  // Indexes into the UI's screens: 2 is the win panel, 3 the lose panel.
  size_t shownPanel, hiddenPanel;
  const char* lastText;
};

void PrintTo(const LevelEndCase& c, std::ostream* os) {
  *os << (c.firstWon ? "won first" : "lost first") << ": panel " << c.shownPanel << " shows, the last text \""
      << c.lastText << "\"";
}

class LevelEnd : public MissionFixture, public ::testing::WithParamInterface<LevelEndCase> {};

// The two ends follow each other with no frame between them, so the manager has to remember the
// first one at once.
TEST_P(LevelEnd, TheLevelEndsOnceWhateverEndsItFirst) {
  const LevelEndCase& c = GetParam();
  auto& car = vehicle(Kind::car, "Car");
  level(1, {&car});
  start(0);
  auto end = [&](bool won) { won ? manager->GameWinDelay() : manager->GameLoseDelay(); };
  end(c.firstWon);
  // Read after the first end, so the comparison below catches a second payment after a win as well
  // as a payment for a win that came after the loss.
  const int reward = launch::keys::Reward.get();
  end(!c.firstWon);
  EXPECT_TRUE(screenShown(c.shownPanel));
  EXPECT_FALSE(screenShown(c.hiddenPanel));
  EXPECT_EQ(launch::keys::Reward.get(), reward);
  EXPECT_EQ(analyticsTexts().back(), c.lastText);
  EXPECT_TRUE(manager->levelEnded());
}

INSTANTIATE_TEST_SUITE_P(Order, LevelEnd,
                         ::testing::Values(LevelEndCase{"LossAfterWin", true, 2, 3, "Vont_Level 1 Win"},
                                           LevelEndCase{"WinAfterLoss", false, 3, 2, "Vont_Level 1 Lose"}),
                         testing_support::ByName());

// The lose panel says why the mission failed.
struct LoseCase {
  const char* what;
  int cause;  // 0 the clock ran out, 1 the player was destroyed, 2 a crash (a plane brought down)
  const char* says;
};

void PrintTo(const LoseCase& c, std::ostream* os) { *os << c.what << ": \"" << c.says << "\""; }

class LoseReason : public MissionFixture, public ::testing::WithParamInterface<LoseCase> {};

TEST_P(LoseReason, TheLosePanelSaysWhyTheMissionFailed) {
  const LoseCase& c = GetParam();
  auto& car = vehicle(Kind::car, "Car");
  level(1, {&car});
  auto& reason = world.create("LoseReason").add<engine::Text>();
  ui->loseReasonText = reason;
  start(0);
  if (c.cause == 0) {
    timer->StartTimer(0.1f);
    // The time left is set by hand after StartTimer, so the clock runs out well within the five
    // seconds allowed below.
    timer->timeLeft = 0.2f;
  } else if (c.cause == 1) {
    // One point more than the player's health, so the hit is fatal whatever the health starts at.
    manager->ReducePlayerHealth(manager->playerHealth + 1);
  } else {
    manager->GameLoseDelay();
  }
  ASSERT_GE(secondsUntil([&] { return screenShown(3); }, 5), 0);
  // A find() result of 0 means the text begins with the sentence; more may follow it.
  EXPECT_EQ(reason.text.find(c.says), 0u) << reason.text;
}

INSTANTIATE_TEST_SUITE_P(Causes, LoseReason,
                         ::testing::Values(LoseCase{"out of time", 0, "Out of time."},
                                           LoseCase{"destroyed", 1, "You were destroyed."},
                                           LoseCase{"crashed", 2, "You crashed."}),
                         testing_support::ByWhat());

// A phone may kill the app right after the win panel appears: the reward and the
// unlock are both on disk by then.
TEST_F(LevelFlow, AWinIsOnDiskWithItsUnlockWhenThePanelShows) {
  // A second store opened on the same file sees what was written, not what the first store holds
  // in memory. No frame runs after GameWinDelay, so the saving has to happen within that call.
  auto& car = vehicle(Kind::car, "Car");
  level(1, {&car});
  level(1, {&car});
  launch::keys::UnlockedLevels.set(0);
  start(0);
  manager->GameWinDelay();
  engine::PreferenceStore onDisk(dir.path() / "prefs.json");
  EXPECT_EQ(onDisk.getInt("UnlockedLevels"), 1);
  EXPECT_EQ(onDisk.getInt("Reward"), stats[0]->levelPoints);
}

// Index 14 is the last level: NextLevel logs the end, keeps the key and shows no loading screen.
// From 13 it moves the key to 14 and shows panel 4, the loading screen.
TEST_F(LevelFlow, NextLevelStopsAfterTheLastLevel) {
  auto& car = vehicle(Kind::car, "Car");
  level(1, {&car});
  start(0);
  engine::log::Capture log;
  launch::keys::OpenSelectedLevel.set(14);
  ui->NextLevel();
  EXPECT_TRUE(log.contains("Game Ended"));
  EXPECT_EQ(launch::keys::OpenSelectedLevel.get(), 14);
  EXPECT_FALSE(screenShown(4));

  launch::keys::OpenSelectedLevel.set(13);
  ui->NextLevel();
  EXPECT_EQ(launch::keys::OpenSelectedLevel.get(), 14);
  EXPECT_TRUE(screenShown(4));
}

}  // namespace
}  // namespace vont_test
