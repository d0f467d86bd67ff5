// Kelda's interstitial adverts on a phone: level 1 picked in the menu and then
// won or lost by its clock. On Android the level selection asks for advert 0,
// the level's button for 1, the win for 3 and the loss for 4; on the desktop
// nothing is asked for. The analytics are the same on both.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/trace.hpp"
#include "engine/services/platform.hpp"
#include "tests/support/case_names.hpp"
#include "tests/support/kelda/kelda_playthrough.hpp"

namespace kelda_test {
namespace {

using engine::platform::Kind;

struct AdvertCase {
  const char* name;
  Kind platform;
  bool win;  // false: nobody drives and the clock runs out
  std::vector<int> adverts;
};

void PrintTo(const AdvertCase& c, std::ostream* os) {
  *os << engine::platform::name(c.platform) << (c.win ? ", a win" : ", a loss");
}

// The platform of one run, the desktop again afterwards.
class OnPlatform {
 public:
  explicit OnPlatform(Kind kind) { engine::platform::setKind(kind); }
  ~OnPlatform() { engine::platform::setKind(Kind::desktop); }
};

class KeldaAdverts : public testing::TestWithParam<AdvertCase> {};

TEST_P(KeldaAdverts, TheMenuAndTheLevelEndAskForTheirAdvertsOnlyOnAPhone) {
  const AdvertCase& c = GetParam();
  OnPlatform platform(c.platform);
  engine::trace::Capture trace;
  playtest::PlaythroughOptions options;
  options.fromMenu = true;
  options.drive = c.win;
  options.limit = 200;
  Playthrough play(options);
  ASSERT_TRUE(play.loaded());
  const playtest::PlaythroughResult r = play.run();
  ASSERT_EQ(r.outcome, c.win ? playtest::Outcome::won : playtest::Outcome::lost) << playtest::joined(r.analytics);

  std::vector<int> adverts;
  for (auto& e : trace.named("ad"))
    if (e.value("call", "") == "showInterstitial") adverts.push_back(e.value("placement", -1));
  EXPECT_EQ(adverts, c.adverts);
  const std::vector<std::string> analytics = {"Kelda2_MainMenu", "Kelda2_LevelSelection", levelText(1, "Started"),
                                              levelText(1, c.win ? "Win" : "Lose")};
  EXPECT_EQ(r.analytics, analytics);
}

INSTANTIATE_TEST_SUITE_P(Platforms, KeldaAdverts,
                         testing::Values(AdvertCase{"AndroidWin", Kind::android, true, {0, 1, 3}},
                                         AdvertCase{"AndroidLoss", Kind::android, false, {0, 1, 4}},
                                         AdvertCase{"DesktopWin", Kind::desktop, true, {}},
                                         AdvertCase{"DesktopLoss", Kind::desktop, false, {}}),
                         testing_support::ByName());

}  // namespace
}  // namespace kelda_test
