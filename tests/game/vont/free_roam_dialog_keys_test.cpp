// Free roam's mission dialogs answer the keys and the pad, so a player without
// a mouse or a touch screen is never left with a dialog over the game: Space,
// Enter or A presses the green button, E or B the other one. (The failed
// mission's dialog once had no key at all: it stayed up, and with it the
// mission, until a click.)

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/input/virtual_input.hpp"
#include "tests/support/vont/free_roam_playthrough.hpp"

namespace vont_test {
namespace {

struct DialogKey {
  const char* name;
  std::function<void(vont::FreeModeManager&)> open;   // what puts the dialog up
  std::function<engine::SceneObject*(vont::FreeModeManager&)> dialog;
  const char* button;                                    // the virtual button pressed
  std::function<bool(vont::FreeModeManager&)> answered;  // the dialog's answer took effect
};

void PrintTo(const DialogKey& c, std::ostream* os) { *os << c.name; }

class FreeRoamDialogKeys : public ::testing::TestWithParam<DialogKey> {};

TEST_P(FreeRoamDialogKeys, TheDialogAnswersItsKey) {
  PlaythroughOptions options;
  options.drive = false;
  options.shoot = false;
  FreeRoamPlaythrough play(FreeRoamGoal{}, options);
  ASSERT_TRUE(play.loaded());
  play.play(0.5);
  vont::FreeModeManager& fm = *play.freeRoam();
  const DialogKey& c = GetParam();
  c.open(fm);
  play.play(0.2);
  engine::SceneObject* dialog = c.dialog(fm);
  ASSERT_TRUE(shows(dialog));
  auto& in = engine::VirtualInput::get();
  in.press(c.button);
  play.play(0.1);
  in.release(c.button);
  play.play(0.1);
  EXPECT_TRUE(c.answered(fm));
  EXPECT_TRUE(play.errors().empty());
}

void failCarMission(vont::FreeModeManager& fm) {
  fm.AcceptMission();
  fm.timeLeft = 0.05f;
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs, FreeRoamDialogKeys,
    ::testing::Values(
        DialogKey{"FailedCloseE", failCarMission, [](auto& fm) { return fm.missionOver.get(); }, "Use",
                  [](auto& fm) { return !shows(fm.missionOver.get()) && !fm.isMissionAssigned; }},
        // No video on a desktop: the notice says so, and the dialog stays for CLOSE.
        DialogKey{"FailedVideoSpace", failCarMission, [](auto& fm) { return fm.missionOver.get(); }, "Jump",
                  [](auto& fm) { return shows(fm.rewardedUnable.get()) && shows(fm.missionOver.get()); }},
        DialogKey{"CarOfferDeclineE", [](auto& fm) { fm.EnableMissionPanel(); },
                  [](auto& fm) { return fm.missionPanel.get(); }, "Use",
                  [](auto& fm) { return !shows(fm.missionPanel.get()) && !fm.isMissionAssigned; }},
        DialogKey{"CarOfferAcceptSpace", [](auto& fm) { fm.EnableMissionPanel(); },
                  [](auto& fm) { return fm.missionPanel.get(); }, "Jump",
                  [](auto& fm) { return !shows(fm.missionPanel.get()) && fm.isCarMission; }},
        DialogKey{"CoinOfferDeclineE",
                  [](auto& fm) {
                    fm.currentCointController = 0;
                    fm.EnableCoinMissionPanel();
                  },
                  [](auto& fm) { return fm.missionCoinPanel.get(); }, "Use",
                  [](auto& fm) { return !shows(fm.missionCoinPanel.get()) && !fm.isMissionAssigned; }}),
    [](const ::testing::TestParamInfo<DialogKey>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace vont_test
