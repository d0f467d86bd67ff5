// Kelda's interstitial adverts on a phone: level 1 picked in the menu and then
// won or lost by its clock. On Android the level selection asks for advert 0,
// the level's button for 1, the win for 3 and the loss for 4; on the desktop
// nothing is asked for. The analytics are the same on both. And the same menu
// through the vont executable's --platform option.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/trace.hpp"
#include "engine/services/analytics.hpp"
#include "engine/services/platform.hpp"
#include "tests/support/case_names.hpp"
#include "tests/support/kelda/kelda_playthrough.hpp"
#include "tests/support/run_vont.hpp"
#include "tests/support/temp_dir.hpp"
#include "tests/support/trace_reading.hpp"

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

  EXPECT_EQ(testing_support::interstitialPlacements(trace), c.adverts);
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

// The packed bundle and the menu run by the executable, as a player starts it on
// each platform: the menu's level selection and level 1's button.
TEST(KeldaAdvertsFromTheCommandLine, ThePlatformOptionDecidesTheMenusAdverts) {
  for (const char* platform : {"android", "desktop"}) {
    SCOPED_TRACE(platform);
    testing_support::TempDir dir("kelda-adverts-run");
    dir.write("menu.txt",
              "0.5 tap Canvas/LevelSelection/LevelPages/Page0/Level01\n"
              "on scene Kelda_GamePlay\n"
              "0.5 quit\n");
    const auto trace = dir.path() / "trace.jsonl";
    ASSERT_EQ(testing_support::runVont({"--headless", "--content", VONT_SOURCE_DIR "/content", "--data-dir",
                                        (dir.path() / "data").string(), "--bundle",
                                        VONT_BINARY_DIR "/bundles/kelda.bundle", "--scene", "Kelda_MainMenu",
                                        "--platform", platform, "--seconds", "30", "--script",
                                        (dir.path() / "menu.txt").string(), "--trace", trace.string()}),
              0);
    std::vector<int> adverts;
    bool reachedLevel = false;
    for (auto& l : testing_support::readTrace(trace)) {
      if (l["event"] == "ad" && l["call"] == "showInterstitial") adverts.push_back(l["placement"].get<int>());
      if (l["event"] == "analytics" && l.value("text", "") == levelText(1, "Started")) reachedLevel = true;
    }
    EXPECT_TRUE(reachedLevel);
    const std::vector<int> expected = std::string(platform) == "android" ? std::vector<int>{0, 1} : std::vector<int>();
    EXPECT_EQ(adverts, expected);
  }
  engine::platform::setKind(Kind::desktop);
  engine::analytics::shutdown();
}

}  // namespace
}  // namespace kelda_test
