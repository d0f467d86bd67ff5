// The Orvex in-level UI: coins, fuel upgrades, the end of a level with its
// unlock and flush, the rewarded video, pause and the scene changes.

#include <string>

#include <gtest/gtest.h>

#include "engine/data/scene_manager.hpp"
#include "engine/services/ads.hpp"
#include "engine/services/platform.hpp"
#include "game/common/look/smooth_mouse_look.hpp"
#include "tests/game/orvex/mission_fixture.hpp"
#include "tests/support/case_names.hpp"
#include "tests/support/trace_reading.hpp"

namespace orvex_test {
namespace {

namespace keys = launch::keys;

// A null reference counts as not shown, so a negative check also passes when the object is
// missing. activeSelf() reads the object's own flag and ignores inactive parents.
bool shown(const engine::Ref<engine::SceneObject>& o) { return o && o->activeSelf(); }

// Tests that check what start-up reads write the saved keys before play(). Tests that check a
// later action write them after it, so that start-up cannot have used the values.
class OrvexUIStarted : public OrvexFixture {
 protected:
  void play(int number) {
    auto& jeep = vehicle("Jeep1");
    level(number, 2, {&jeep, &jeep});
    start(number);
  }
  // Each active mark adds 1 and each inactive one 0. The result says how many marks are lit, not
  // which ones.
  int marksShown() const {
    int n = 0;
    for (auto& mark : ui->fuelLevels) n += mark->activeSelf();
    return n;
  }
};

TEST_F(OrvexUIStarted, TheFirstFrameShowsTheBalanceTheMarksAndLevelOnesStory) {
  // Both keys are stored before play(), because the first frame has to draw them without any
  // button being pressed.
  keys::Orvex_coins.set(700);
  keys::Orvex_fuelLevel.set(2);
  play(1);
  EXPECT_EQ(ui->coinsText->text, "You Have\n700 coins");
  EXPECT_EQ(marksShown(), 2);
  EXPECT_TRUE(shown(ui->fuelUpgradeBtn));
  EXPECT_TRUE(shown(ui->storyDailog));
  ui->StoryOK();
  EXPECT_FALSE(shown(ui->storyDailog));
}

TEST_F(OrvexUIStarted, NoStoryAfterLevelOne) {
  play(2);
  EXPECT_FALSE(shown(ui->storyDailog));
}

TEST_F(OrvexUIStarted, LevelOnesMissionDialogWaitsUntilTheStoryIsClosed) {
  // Drawn together, the story's box lay over the mission's and its text showed through.
  auto& jeep = vehicle("Jeep1");
  level(1, 2, {&jeep, &jeep});
  start(1, false);
  EXPECT_TRUE(shown(ui->storyDailog));
  EXPECT_FALSE(shown(manager->missionDailog));
  EXPECT_FLOAT_EQ(world.time.timeScale, 0.01f);  // the level waits while the story is read
  // Time passing must not bring the mission dialog up. Only StoryOK() does, and within the call
  // itself, since no frame runs between it and the next check.
  step(1);
  EXPECT_FALSE(shown(manager->missionDailog));
  ui->StoryOK();
  EXPECT_TRUE(shown(manager->missionDailog));
  EXPECT_EQ(manager->missionText->text, "Fly the jeeps over");
  manager->DeActiveMissionDailog();
  EXPECT_FLOAT_EQ(world.time.timeScale, 1);
  manager->ShowHeldBackMission();  // nothing is held back any more
  EXPECT_FALSE(shown(manager->missionDailog));
}

TEST_F(OrvexUIStarted, AFuelUpgradeCostsFiveHundredCoinsAndIsFlushed) {
  struct Case {
    int coins, fuel;
    int coinsAfter, fuelAfter;
    bool buttonAfter;
  } cases[] = {
      {499, 0, 499, 0, true},   // short by one: refused
      {500, 0, 0, 1, true},     // exactly enough
      {1200, 1, 700, 2, true},  // level 2 still shows the button
      {600, 2, 100, 3, false},  // the third upgrade hides it
      {5000, 3, 5000, 3, false},  // nothing past the last level, however rich
  };
  // The level is started once for all rows, so whatever one row leaves in the keys, the button and
  // the marks has to be overwritten before the next.
  play(2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.coins);
    keys::Orvex_coins.set(c.coins);
    keys::Orvex_fuelLevel.set(c.fuel);
    // The button is switched on first so that a row expecting it hidden proves that fuelUpgrade()
    // hid it. This matters for the row that is already at level 3, where nothing is bought.
    ui->fuelUpgradeBtn->setActive(true);
    // With all marks off, the count after the purchase covers only what the call lit. Going from
    // level 1 to 2 must give two marks, so the earlier mark is lit again along with the new one.
    for (auto& mark : ui->fuelLevels) mark->setActive(false);
    ui->fuelUpgrade();
    EXPECT_EQ(keys::Orvex_coins.get(), c.coinsAfter);
    EXPECT_EQ(keys::Orvex_fuelLevel.get(), c.fuelAfter);
    EXPECT_EQ(shown(ui->fuelUpgradeBtn), c.buttonAfter);
    // Refused rows skip these checks: the test itself has just cleared the marks and set the
    // coins, and a refusal is not expected to redraw or flush.
    if (c.fuelAfter != c.fuel) {
      EXPECT_EQ(marksShown(), c.fuelAfter);  // the new mark shows at once
      EXPECT_EQ(ui->coinsText->text, "You Have\n" + std::to_string(c.coinsAfter) + " coins");
      EXPECT_FALSE(store->dirty());
    }
  }
}

// The saved level is 3 but the list holds two marks, so the walk has to stop at the shorter of the
// two. The button still goes by the saved level, which is why it is hidden with only two marks
// lit.
TEST_F(OrvexUIStarted, FuelMarksWalkOnlyTheMarksThereAre) {
  ui->fuelLevels.resize(2);
  keys::Orvex_fuelLevel.set(3);
  play(2);
  EXPECT_EQ(marksShown(), 2);
  EXPECT_FALSE(shown(ui->fuelUpgradeBtn));
}

// The unlocked fields hold the saved highest level before and after the win. Winning level 4 with
// 4 unlocked gives 5, while with 6 unlocked it stays 6, so replaying an old level never lowers the
// value.
struct WinCase {
  const char* name;
  int level, unlocked, unlockedAfter;
  bool nextShown;
};

class OrvexWin : public OrvexUIStarted, public ::testing::WithParamInterface<WinCase> {};

TEST_P(OrvexWin, AddsCoinsUnlocksThenFlushes) {
  const WinCase& c = GetParam();
  play(c.level);
  // These are set after play() and just before the win, so the expected 150 is the 50 stored here
  // plus 100 for winning.
  keys::Orvex_UnlockLevels.set(c.unlocked);
  keys::Orvex_coins.set(50);
  manager->GameOver(1);
  EXPECT_TRUE(shown(ui->gameWinDailog));
  EXPECT_EQ(keys::Orvex_coins.get(), 150);
  EXPECT_EQ(keys::Orvex_UnlockLevels.get(), c.unlockedAfter);
  EXPECT_EQ(shown(ui->nextBtn), c.nextShown);
  EXPECT_FALSE(store->dirty());  // the unlock was written before the flush
  // The panel that sells the fuel upgrade shows the balance with the win's coins in it.
  EXPECT_EQ(ui->coinsText->text, "You Have\n150 coins");
}

INSTANTIATE_TEST_SUITE_P(OrvexUI, OrvexWin,
                         ::testing::Values(WinCase{"HighestLevelOpensTheNext", 4, 4, 5, true},
                                           WinCase{"OlderLevelUnlocksNothing", 4, 6, 6, true},
                                           WinCase{"LastLevelHasNoNext", 12, 12, 12, false}),
                         testing_support::ByName());

// A status of 1 ends the level as won and 0 as lost. The text is compared whole, spacing included,
// and each outcome has its own advert placement.
struct EndCase {
  const char* name;
  int status;
  const char* text;
  int placement;
};

// The platform kind is set through a free function and outlives the fixture, so the destructor
// puts desktop back even when a check fails. Setting it in the constructor makes the level start
// as on a phone too.
class OrvexEndOnPhones : public OrvexUIStarted, public ::testing::WithParamInterface<EndCase> {
 protected:
  OrvexEndOnPhones() { engine::platform::setKind(engine::platform::Kind::ios); }
  ~OrvexEndOnPhones() override { engine::platform::setKind(engine::platform::Kind::desktop); }
};

TEST_P(OrvexEndOnPhones, TheAdvertAndAnalyticsComeASecondLater) {
  const EndCase& c = GetParam();
  play(6);
  manager->GameOver(c.status);
  // The two steps bracket the one-second delay: at 0.9 s only the start text is there, and at 1.1
  // s the end text and the advert have arrived.
  step(0.9);
  EXPECT_EQ(analyticsTexts(), std::vector<std::string>{"6 Start"});
  step(0.2);
  EXPECT_EQ(analyticsTexts(), (std::vector<std::string>{"6 Start", c.text}));
  EXPECT_EQ(testing_support::interstitialPlacements(trace), std::vector<int>{c.placement});
}

INSTANTIATE_TEST_SUITE_P(OrvexUI, OrvexEndOnPhones,
                         ::testing::Values(EndCase{"Win", 1, "Orvex_Level 6 Win", 3},
                                           EndCase{"Loss", 0, "Orvex_Level 6Loose", 4}),
                         testing_support::ByName());

TEST_F(OrvexUIStarted, OnlyAPhonesPauseShowsAnAdvert) {
  play(2);
  ui->PauseGame();
  ui->ResumeGame();
  // The same pause is made under both kinds and the trace is read once at the end, so a single
  // placement 2 shows that the desktop pause added nothing.
  engine::platform::setKind(engine::platform::Kind::android);
  ui->PauseGame();
  engine::platform::setKind(engine::platform::Kind::desktop);
  EXPECT_EQ(testing_support::interstitialPlacements(trace), std::vector<int>{2});
}

TEST_F(OrvexUIStarted, DesktopsGetNoEndAdvertOrAnalytics) {
  play(6);
  manager->GameOver(0);
  // Two seconds is past the delay phones have, so the empty lists mean nothing was sent, not that
  // it is still to come.
  step(2);
  EXPECT_TRUE(shown(ui->gameLoseDailog));
  EXPECT_TRUE(analyticsTexts().empty());
  EXPECT_TRUE(trace.named("ad").empty());
}

TEST_F(OrvexUIStarted, AVideoPaysOncePerCompletionHoweverOftenItWasTapped) {
  play(2);
  keys::Orvex_coins.set(0);
  // Two taps followed by one completion must pay 100, not 200. The second completion pays again
  // without a new tap, so payment follows completions and not taps.
  ui->ShowRewardedVideoForCoins();
  ui->ShowRewardedVideoForCoins();  // tapped again before it finished
  engine::ads::videoCompleted(5);
  EXPECT_EQ(keys::Orvex_coins.get(), 100);
  EXPECT_EQ(ui->coinsText->text, "You Have\n100 coins");
  engine::ads::videoCompleted(5);
  EXPECT_EQ(keys::Orvex_coins.get(), 200);
  engine::ads::videoCompleted(0);  // another game's placement pays nothing here
  EXPECT_EQ(keys::Orvex_coins.get(), 200);
}

TEST_F(OrvexUIStarted, AVideoFinishingAfterTheSceneIsGoneReachesNoUI) {
  play(2);
  keys::Orvex_coins.set(0);
  ui->ShowRewardedVideoForCoins();
  world.destroy(*managerObject);
  world.frame(kDt);
  // A listener still registered for the destroyed UI would raise the coins to 100 here.
  engine::ads::videoCompleted(5);
  EXPECT_EQ(keys::Orvex_coins.get(), 0);
}

TEST_F(OrvexUIStarted, PauseRunsTheWorldAtAThousandthAndResumeRestoresIt) {
  auto& level2Sound = world.create("LevelSound").add<engine::AudioSource>();
  ui->stopAudios.push_back(&level2Sound);
  play(2);
  ui->PauseGame();
  EXPECT_FLOAT_EQ(world.time.timeScale, 0.001f);
  EXPECT_TRUE(shown(ui->pauseDailog));
  EXPECT_FALSE(level2Sound.enabled());
  // Ten seconds at full speed would take about 10 off the clock. At a thousandth they take about
  // 0.01, and the bound of 0.05 leaves room for rounding.
  const float before = timer->timeLeft;
  step(10);  // ten real seconds: a hundredth of a second on the clock
  EXPECT_LT(before - timer->timeLeft, 0.05);
  ui->ResumeGame();
  EXPECT_FLOAT_EQ(world.time.timeScale, 1);
  EXPECT_FALSE(shown(ui->pauseDailog));
  EXPECT_TRUE(level2Sound.enabled());
}

TEST_F(OrvexUIStarted, DialogsGiveThePointerBackUntilTheLastOneCloses) {
  // The look is disabled throughout, so the test also shows that the dialogs update cursorReleased
  // on a look that is switched off.
  auto& look = manager->mainCam->add<orvex::Orvex_SmoothMouseLook>();
  look.setEnabled(false);  // off until a robot aims
  auto& jeep = vehicle("Jeep1");
  level(1, 1, {&jeep});
  start(1, false);  // level 1: the mission dialog and the story dialog
  EXPECT_TRUE(look.cursorReleased);
  ui->StoryOK();
  EXPECT_TRUE(look.cursorReleased);  // the mission dialog still shows
  manager->DeActiveMissionDailog();
  EXPECT_FALSE(look.cursorReleased);
  ui->PauseGame();
  EXPECT_TRUE(look.cursorReleased);
  ui->ResumeGame();
  EXPECT_FALSE(look.cursorReleased);
  manager->GameOver(0);
  EXPECT_TRUE(look.cursorReleased);
}

// The button is a pointer to a member function, so one test body can press each of them. Only
// NextLevel is expected to change the saved level, from 5 to 6.
struct LeaveCase {
  const char* name;
  void (orvex::Orvex_UIManager1::*button)();
  int levelAfter;
  bool fromWin;  // the win dialog's button, else the pause dialog's
};

class OrvexLeaving : public OrvexUIStarted, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(OrvexLeaving, LoadsBehindTheLoadingDialogAtFullSpeed) {
  const LeaveCase& c = GetParam();
  play(5);
  // The win dialog is switched on directly, which leaves out the coins and the unlock of a real
  // win. The pause rows enter at a time scale of 0.001, so they are the ones that prove it returns
  // to 1.
  if (c.fromWin)
    ui->gameWinDailog->setActive(true);
  else
    ui->PauseGame();
  (ui->*c.button)();
  EXPECT_FLOAT_EQ(world.time.timeScale, 1);
  EXPECT_TRUE(shown(ui->LoadingDailog));
  EXPECT_FALSE(shown(ui->pauseDailog));
  EXPECT_FALSE(shown(ui->gameWinDailog));
  EXPECT_EQ(keys::Orvex_CurrentLevel.get(), c.levelAfter);
  // No frame has run since the button was pressed, so the load must have been started within the
  // call.
  EXPECT_TRUE(ui->asyncLevelLoad);
}

INSTANTIATE_TEST_SUITE_P(OrvexUI, OrvexLeaving,
                         ::testing::Values(LeaveCase{"RestartGame", &orvex::Orvex_UIManager1::RestartGame, 5, false},
                                           LeaveCase{"MainMenu", &orvex::Orvex_UIManager1::MainMenu, 5, false},
                                           LeaveCase{"NextLevel", &orvex::Orvex_UIManager1::NextLevel, 6, true}),
                         testing_support::ByName());

}  // namespace
}  // namespace orvex_test
