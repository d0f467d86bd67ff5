// Orvex's levels played headless as on a phone (the platform kind android, so the
// analytics and the adverts are there), by the autopilot with virtual inputs only.
// A win pays 100 coins into the stored file and raises "Orvex_UnlockLevels"; the
// trace shows the level's start, the flush, then a second after the win panel
// interstitial 3 and the win's text. A loss: interstitial 4 and the loss's text.
// The same loss on a desktop sends neither.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/input/virtual_input.hpp"
#include "engine/services/preference_store.hpp"
#include "game/launch/catalogue.hpp"
#include "tests/support/orvex/orvex_playthrough.hpp"
#include "tests/support/orvex/orvex_wins.hpp"
#include "tests/support/orvex/phone_trace.hpp"

namespace orvex_test {
namespace {

namespace keys = launch::keys;
using engine::platform::Kind;

constexpr int kLastLevel = 12;        // its win unlocks nothing further
constexpr double kAfterTheEnd = 1.5;  // game seconds played on after the run: the end's delayed call comes at 1 s

// The stored file's integer `key` (-1 when absent): what a kill of the game now would keep.
int storedInt(const std::string& key) {
  std::ifstream in(engine::PreferenceStore::current().file());
  const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
  return doc.is_object() && doc["int"].contains(key) ? doc["int"][key].get<int>() : -1;
}

void playOn(Playthrough& play, double seconds) {
  const double until = play.now() + seconds;
  while (play.now() < until) play.step();
}

class OrvexPhoneWin : public testing::TestWithParam<OrvexWin> {};

TEST_P(OrvexPhoneWin, PaysFlushesUnlocksAndSendsTheWinAndItsAdvert) {
  const OrvexWin c = GetParam();
  PlatformKind phone(Kind::android);
  engine::trace::Capture trace;
  playtest::PlaythroughOptions options;
  options.level = c.level - 1;
  options.limit = c.limit;
  options.route = c.route;
  options.prefs[std::string(keys::Orvex_UnlockLevels.name)] = c.level;
  Playthrough play(options);
  ASSERT_TRUE(play.loaded());
  const playtest::PlaythroughResult r = play.run();
  ASSERT_EQ(r.outcome, playtest::Outcome::won) << "after " << r.seconds << " s, " << r.objectivesDone
                                               << " objectives done\n" << playtest::joined(r.errors);
  EXPECT_TRUE(r.errors.empty()) << playtest::joined(r.errors);
  playOn(play, kAfterTheEnd);

  const int unlocked = std::min(c.level + 1, kLastLevel);
  EXPECT_EQ(keys::Orvex_coins.get(0), 100);
  EXPECT_EQ(keys::Orvex_UnlockLevels.get(0), unlocked);
  EXPECT_EQ(storedInt(std::string(keys::Orvex_coins.name)), 100) << "flushed";
  EXPECT_EQ(storedInt(std::string(keys::Orvex_UnlockLevels.name)), unlocked) << "flushed";
  const std::string n = std::to_string(c.level);
  EXPECT_EQ(phoneEvents(trace),
            (std::vector<std::string>{n + " Start", "flush", "interstitial 3", "Orvex_Level " + n + " Win"}));
}

INSTANTIATE_TEST_SUITE_P(Levels, OrvexPhoneWin, testing::ValuesIn(orvexWins()), levelName);

// Full throttle east from level 2's start into the sea, whose crash zone loses the level.
struct PlatformLoss {
  const char* name;
  Kind kind;
  std::vector<std::string> sent;
};

void PrintTo(const PlatformLoss& c, std::ostream* os) { *os << c.name; }

class OrvexLoss : public testing::TestWithParam<PlatformLoss> {};

TEST_P(OrvexLoss, SendsTheLossAndItsAdvertOnlyOnAPhone) {
  const PlatformLoss& c = GetParam();
  PlatformKind platform(c.kind);
  engine::trace::Capture trace;
  playtest::PlaythroughOptions options;
  options.level = 1;
  options.limit = 200;
  options.prefs[std::string(keys::Orvex_UnlockLevels.name)] = 2;
  options.pilot = [](playtest::Playthrough&, std::set<std::string>&) {
    engine::VirtualInput::get().setAxis("Vertical", 1);
    engine::VirtualInput::get().setAxis("Horizontal", 0);
    return true;
  };
  Playthrough play(options);
  ASSERT_TRUE(play.loaded());
  ASSERT_EQ(play.run().outcome, playtest::Outcome::lost);
  playOn(play, kAfterTheEnd);
  EXPECT_EQ(phoneEvents(trace), c.sent);
  EXPECT_EQ(keys::Orvex_coins.get(0), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Platforms, OrvexLoss,
    testing::Values(PlatformLoss{"Android", Kind::android, {"2 Start", "interstitial 4", "Orvex_Level 2Loose"}},
                    PlatformLoss{"Desktop", Kind::desktop, {}}),
    [](const testing::TestParamInfo<PlatformLoss>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace orvex_test
