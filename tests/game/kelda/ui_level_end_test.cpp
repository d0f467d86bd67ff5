// The Kelda level's end: the panel 0.2 s after the last objective, the star
// value, the unlock and its flush, one end per level whatever else follows,
// the pause and its clock, the next-level bound, and the sounds muted by kind.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.hpp"
#include "engine/input/cursor.hpp"
#include "engine/input/input_system.hpp"
#include "engine/input/virtual_input.hpp"
#include "engine/services/platform.hpp"
#include "game/common/look/smooth_mouse_look.hpp"
#include "kits/plane/aeroplane_audio.hpp"
#include "tests/game/kelda/mission_fixture.hpp"
#include "tests/support/case_names.hpp"

namespace kelda_test {
namespace {

// These tests bring a level to its end by a win, a loss, the clock or a death, and check the
// panel, the saved progress, the analytics and the sounds that follow. The end comes in two
// stages: the game is over and the clock stops at once, while the panel follows after a delay, so
// checks are made both before and after stepping time. Levels are built before `start`, because
// the manager picks its level by index from those that exist. The constants are the indexes that
// `screenShown` takes.
constexpr size_t kPause = 0, kWin = 1, kLose = 2, kLoading = 3;

class KeldaLevelEnd : public KeldaMission {
 protected:
  // `count` one-objective levels with a car; level `index` started and its
  // briefing closed.
  engine::SceneObject& play(int index, int count = 1) {
    // The same car serves all the levels, and each has a single objective, so one
    // `completeObjective` call wins whichever level is started.
    auto& car = vehicle(Kind::car, "Car");
    for (int i = 0; i < count; ++i) level(1, {&car});
    start(index);
    closeBriefing();
    step(1);
    return car;
  }
  // Asserting the lock first matters: an unlocked pointer at the end proves something only if the
  // mouse look really held it. A failed assertion leaves this helper, which is the whole body of
  // both tests that call it.
  void expectPointerBackAtTheEnd(bool won) {
    play(0);
    world.create("Look").add<kelda::Kelda_SmoothMouseLook>();
    step(1.5);  // past the look's first second
    ASSERT_EQ(engine::Cursor::lockState(), engine::CursorLock::locked);
    won ? manager->completeObjective() : manager->GameLoseDelay();
    step(0.5);
    EXPECT_TRUE(screenShown(won ? kWin : kLose));
    EXPECT_EQ(engine::Cursor::lockState(), engine::CursorLock::none);
    EXPECT_TRUE(engine::Cursor::visible());
  }
  // Gives 2 if both end panels are up at once, which a check of just the expected panel would
  // miss.
  int endsShown() const { return int(screenShown(kWin)) + int(screenShown(kLose)); }
  // Outcomes are told from other analytics texts by their ending, as in "Kelda2_Level 1 Win"; the
  // leading space keeps the match to a whole word.
  int outcomesSent() const {
    int n = 0;
    for (const std::string& text : analyticsTexts())
      if (text.ends_with(" Win") || text.ends_with(" Lose")) ++n;
    return n;
  }
};

TEST_F(KeldaLevelEnd, TheWinPanelShowsTwoTenthsAfterTheLastObjectiveAndReleasesTheFireButtons) {
  play(0);
  auto& input = engine::VirtualInput::get();
  engine::InputSystem::of(world);  // opens each frame's button edges
  input.press("FireBullets");
  world.frame(kDt);
  manager->completeObjective();
  EXPECT_TRUE(timer->stop) << "the clock stops at once";
  EXPECT_TRUE(manager->gameOver);
  // -1 means that no control set is shown any more.
  EXPECT_EQ(shownControlSet(), -1);
  // The steps add up to 0.18 s and then 0.22 s, one on each side of the 0.2 s delay. The fire
  // button stays held through the delay and is let go along with the panel.
  step(0.18);
  EXPECT_FALSE(screenShown(kWin));
  EXPECT_TRUE(input.held("FireBullets"));
  step(0.04);
  EXPECT_TRUE(screenShown(kWin));
  EXPECT_FALSE(input.held("FireBullets"));
  EXPECT_EQ(analyticsTexts().back(), "Kelda2_Level 1 Win");
}

// The mouse look holds the pointer in play; the end panel gives it back so that
// its buttons can be clicked, won or lost.
TEST_F(KeldaLevelEnd, TheWinPanelGivesThePointerBackFromTheMouseLook) { expectPointerBackAtTheEnd(true); }
TEST_F(KeldaLevelEnd, TheLosePanelGivesThePointerBackFromTheMouseLook) { expectPointerBackAtTheEnd(false); }

TEST_F(KeldaLevelEnd, TheClockRunningOutLosesTheLevel) {
  play(0);
  timer->timeLeft = 0.5f;
  // The clock has 0.05 s left after this step and is 0.05 s past zero after the next. The 0.25 s
  // that follow cover the panel's own delay.
  step(0.45);
  EXPECT_FALSE(timer->stop);
  step(0.1);
  EXPECT_TRUE(timer->stop);
  EXPECT_TRUE(manager->gameOver);
  step(0.25);
  EXPECT_TRUE(screenShown(kLose));
  EXPECT_EQ(analyticsTexts().back(), "Kelda2_Level 1 Lose");
}

TEST_F(KeldaLevelEnd, TheStarValueIsTheFractionOfTimeLeft) {
  // Playing level index 3 shows that the value goes to the key of the level played, while the key
  // of level 0 keeps its 0.
  play(3, 4);
  timer->timeLeft = 45;
  manager->completeObjective();
  step(0.3);
  // 45 s left of the level's 180 s is 0.25.
  EXPECT_FLOAT_EQ(launch::keys::levelStarReward(3).get(), 0.25f);
  EXPECT_FLOAT_EQ(launch::keys::levelStarReward(0).get(), 0);
}

struct WinStarsCase {
  const char* name;
  float timeLeft;  // of the level's 180 s
  int stars;
};

class KeldaWinStars : public KeldaLevelEnd, public ::testing::WithParamInterface<WinStarsCase> {};

// The win panel shows the rating the level's button shows in the menu.
TEST_P(KeldaWinStars, ThePanelShowsTheStarsTheWinEarns) {
  const WinStarsCase& c = GetParam();
  play(0);
  timer->timeLeft = c.timeLeft;
  manager->completeObjective();
  step(0.3);
  ASSERT_TRUE(screenShown(kWin));
  // Ties the table to the menu's own rating function, so the panel is compared with what the menu
  // would show. For 45 s the stored value is 0.25, which rates two stars.
  ASSERT_EQ(launch::keldaStars(launch::keys::levelStarReward(0).get()), c.stars);
  // Stars light from the first one on: with two earned, stars 0 and 1 are active and star 2 is
  // not.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(ui->winStars[size_t(i)]->activeSelf(), i < c.stars) << "star " << i;
}

INSTANTIATE_TEST_SUITE_P(Kelda, KeldaWinStars,
                         ::testing::Values(WinStarsCase{"Half", 90, 3}, WinStarsCase{"Quarter", 45, 2},
                                           WinStarsCase{"Tenth", 18, 1}, WinStarsCase{"LastSeconds", 5, 0}),
                         testing_support::ByName{});

// A phone may kill the app right after the win panel appears: the stars and the
// unlock are both on disk by then.
TEST_F(KeldaLevelEnd, TheUnlockIsOnDiskWhenThePanelShows) {
  // The stored value equals the index of the level about to be played, which makes it the highest
  // unlocked one, so winning it raises the value to 4.
  launch::keys::Kelda2_UnlockedLevels.set(3);
  play(3, 4);
  timer->timeLeft = 90;
  manager->completeObjective();
  step(0.3);
  ASSERT_TRUE(screenShown(kWin));
  // A second store reads the file afresh, so it sees only what has been written out and not values
  // still held in memory by the first.
  engine::PreferenceStore onDisk(dir.path() / "prefs.json");
  EXPECT_EQ(onDisk.getInt("Kelda2_UnlockedLevels"), 4);
  EXPECT_FLOAT_EQ(onDisk.getFloat("LevelStarReward3"), 0.5f);
}

struct UnlockCase {
  const char* name;
  int levelIndex, unlockedBefore, unlockedAfter;
  bool nextButton;
};

class KeldaUnlock : public KeldaLevelEnd, public ::testing::WithParamInterface<UnlockCase> {};

// The stored value is the highest unlocked index, counted from 0. Winning level 3 with 3 stored
// gives 4; replaying it with 7 stored leaves 7, so progress never goes back. With 12 levels index
// 11 is the last: nothing is left to unlock, and the reward text takes the place of the next-level
// button.
TEST_P(KeldaUnlock, OnlyTheHighestUnlockedLevelBeforeTheLastUnlocksTheNext) {
  const UnlockCase& c = GetParam();
  launch::keys::Kelda2_UnlockedLevels.set(c.unlockedBefore);
  play(c.levelIndex, 12);
  manager->completeObjective();
  step(0.3);
  EXPECT_EQ(launch::keys::Kelda2_UnlockedLevels.get(), c.unlockedAfter);
  EXPECT_EQ(ui->nextLevelBtn->activeSelf(), c.nextButton);
  EXPECT_EQ(ui->rewardTxt->object().activeSelf(), !c.nextButton);
}

INSTANTIATE_TEST_SUITE_P(Kelda, KeldaUnlock,
                         ::testing::Values(UnlockCase{"HighestUnlocked", 3, 3, 4, true},
                                           UnlockCase{"Replay", 3, 7, 7, true},
                                           UnlockCase{"LastLevel", 11, 11, 11, false}),
                         testing_support::ByName{});

// However many things end the level, it ends once: one panel, one outcome sent,
// one advert.
struct OneEndCase {
  const char* name;
  bool won;
  // A plain function pointer, so the lambdas in the table cannot capture anything and reach the
  // scene only through the argument.
  void (*ends)(KeldaMission& scene);
};

class KeldaOneEnd : public KeldaLevelEnd, public ::testing::WithParamInterface<OneEndCase> {};

TEST_P(KeldaOneEnd, ShowsOnePanelSendsOneOutcomeAndAsksForOneAdvert) {
  engine::platform::setKind(engine::platform::Kind::android);
  play(0);
  GetParam().ends(*this);
  // Long enough for a slower second ending, such as a death that takes 3 s, to show its panel if
  // it were still going to.
  step(5);
  EXPECT_EQ(endsShown(), 1);
  EXPECT_TRUE(screenShown(GetParam().won ? kWin : kLose));
  EXPECT_EQ(outcomesSent(), 1);
  // The sum is checked because the single request may be for either of the two.
  EXPECT_EQ(advertsRequested(3) + advertsRequested(4), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Kelda, KeldaOneEnd,
    ::testing::Values(
        OneEndCase{"RocketAfterTheWin", true,
                   [](KeldaMission& s) {
                     s.manager->completeObjective();
                     // By now the win panel is up, so the fatal hit comes after the level has
                     // fully ended.
                     s.step(0.5);
                     s.manager->ReducePlayerHealth(1000);
                   }},
        OneEndCase{"DeathAndTheClock", false,
                   [](KeldaMission& s) {
                     s.manager->ReducePlayerHealth(1000);
                     // The clock would run out half a second later if the death had not already
                     // ended the level.
                     s.timer->timeLeft = 0.5f;
                   }},
        OneEndCase{"WaterAndCrash", false,
                   [](KeldaMission& s) {
                     s.manager->GameLoseDelay();
                     s.manager->GameLoseDelay();
                   }},
        OneEndCase{"LossThenLastObjective", false,
                   [](KeldaMission& s) {
                     s.manager->GameLoseDelay();
                     // Still within the 0.2 s before the lose panel, so the last objective
                     // completes while the loss is decided but not yet shown.
                     s.step(0.1);
                     s.manager->completeObjective();
                   }}),
    testing_support::ByName{});

TEST_F(KeldaLevelEnd, HurtAfterTheEndChangesNothing) {
  play(0);
  manager->completeObjective();
  // Read after the win, so the later comparison shows that neither a light hit nor a fatal one is
  // taken off once the level is over.
  const float health = manager->playerHealth;
  manager->ReducePlayerHealth(40);
  manager->ReducePlayerHealth(1000);
  EXPECT_FLOAT_EQ(manager->playerHealth, health);
  EXPECT_TRUE(manager->deadOnce);
  step(4);
  EXPECT_TRUE(screenShown(kWin));
  EXPECT_FALSE(screenShown(kLose));
}

struct PauseCase {
  const char* name;
  bool closeBriefing;
  bool clockRunsAfter;
};

class KeldaPause : public KeldaMission, public ::testing::WithParamInterface<PauseCase> {};

// The clock stands still until the briefing is closed. A pause in that time must not start it on
// resume, so the resume has to go by the clock's state when the pause began.
TEST_P(KeldaPause, ResumeRestartsTheClockOnlyIfItRanAtThePause) {
  auto& car = vehicle(Kind::car, "Car");
  level(1, {&car});
  start(0);
  if (GetParam().closeBriefing) closeBriefing();
  ui->OnPause();
  EXPECT_TRUE(timer->stop);
  EXPECT_FLOAT_EQ(world.time.timeScale, 0);
  EXPECT_TRUE(screenShown(kPause));
  EXPECT_TRUE(car.get<engine::AudioSource>()->mute);
  ui->OnResume();
  EXPECT_FLOAT_EQ(world.time.timeScale, 1);
  EXPECT_FALSE(screenShown(kPause));
  EXPECT_FALSE(car.get<engine::AudioSource>()->mute);
  EXPECT_EQ(!timer->stop, GetParam().clockRunsAfter);
}

INSTANTIATE_TEST_SUITE_P(Kelda, KeldaPause,
                         ::testing::Values(PauseCase{"DuringTheBriefing", false, false},
                                           PauseCase{"DuringPlay", true, true}),
                         testing_support::ByName{});

// The end of the level has stopped the clock before the pause, so the resume finds nothing to
// restart. If it did restart the clock, time could run out on a level already lost.
TEST_F(KeldaLevelEnd, APauseBehindTheEndPanelLeavesTheClockStopped) {
  play(0);
  manager->GameLoseDelay();
  step(0.3);
  ui->OnPause();
  ui->OnResume();
  EXPECT_TRUE(timer->stop);
}

// A plane makes its sound through two sources, wind and engine, and both have to follow the pause,
// the resume and the end. The mute at the end is checked without a step in between, as it does not
// wait for the panel.
TEST_F(KeldaLevelEnd, APlaneIsMutedThroughItsWindAndEngine) {
  auto& plane = vehicle(Kind::plane, "Plane");
  level(1, {&plane});
  start(0);
  closeBriefing();
  auto* audio = plane.get<kits::AeroplaneAudio>();
  ui->OnPause();
  EXPECT_TRUE(audio->windSource->mute);
  EXPECT_TRUE(audio->engineSource->mute);
  ui->OnResume();
  EXPECT_FALSE(audio->windSource->mute);
  EXPECT_FALSE(audio->engineSource->mute);
  manager->GameLoseDelay();
  EXPECT_TRUE(audio->windSource->mute);
  EXPECT_TRUE(audio->engineSource->mute);
}

TEST_F(KeldaLevelEnd, NextLevelStopsAtTheLastLevelRootWhateverTotalLevelsSays) {
  play(0, 12);
  ASSERT_EQ(ui->totalLevels, 15);
  // Index 11 is the last of the 12 levels, although `totalLevels` says 15. This refused case comes
  // first, since the loading screen stays up once the second call has shown it.
  launch::keys::Kelda2_OpenSelectedLevel.set(11);
  ui->NextLevel();
  EXPECT_EQ(launch::keys::Kelda2_OpenSelectedLevel.get(), 11);
  EXPECT_FALSE(screenShown(kLoading));

  launch::keys::Kelda2_OpenSelectedLevel.set(10);
  ui->NextLevel();
  EXPECT_EQ(launch::keys::Kelda2_OpenSelectedLevel.get(), 11);
  EXPECT_TRUE(screenShown(kLoading));
}

TEST_F(KeldaLevelEnd, AStoredLevelWithoutARootIsLoggedAndPlaysLevelOne) {
  auto& car = vehicle(Kind::car, "Car");
  level(1, {&car});
  level(1, {&car});
  // The capture has to exist before `start`, which is where the message is logged.
  engine::log::Capture log;
  start(12);
  EXPECT_TRUE(log.contains("Kelda_GameManager: stored level 12 has no level root"));
  EXPECT_EQ(manager->levelno, 0);
  EXPECT_TRUE(levels->child(0)->activeSelf());
  // The index is counted from 0 and the text from 1.
  EXPECT_EQ(manager->levelnoText->text, "Level 1");
}

TEST_F(KeldaLevelEnd, TheRobotsDeathPlaysItsClipAndLosesTheLevelThreeSecondsLater) {
  auto& robot = vehicle(Kind::robot, "Robot");
  level(1, {&robot});
  start(0);
  closeBriefing();
  step(0.6);
  manager->ReducePlayerHealth(60);
  EXPECT_FALSE(manager->gameOver);
  // The first hit of 60 leaves the robot alive and the second kills it. The game is over at once,
  // while the panel waits for the death clip.
  manager->ReducePlayerHealth(60);
  EXPECT_TRUE(manager->gameOver);
  world.frame(kDt);
  EXPECT_EQ(animationState(robot), "Dead");
  // One frame and 2.9 s after the death it is still too early; the next 0.35 s pass both the 3 s
  // and the panel's 0.2 s delay.
  step(2.9);
  EXPECT_FALSE(screenShown(kLose));
  step(0.35);
  EXPECT_TRUE(screenShown(kLose));
  EXPECT_EQ(analyticsTexts().back(), "Kelda2_Level 1 Lose");
}

}  // namespace
}  // namespace kelda_test
