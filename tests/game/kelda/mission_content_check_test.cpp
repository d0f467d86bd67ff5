// The content checker refuses Kelda content that cannot play: a level without
// time on its clock, a menu show whose figures and delays do not pair up.

#include <gtest/gtest.h>

#include <string>

#include "engine/data/content_check.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

struct Case {
  const char* component;
  const char* expected;  // empty: no error
};

void expectCheck(const Case& c) {
  SCOPED_TRACE(c.component);
  testing_support::TempDir dir("kelda-content-check");
  dir.write("scenes/level.json", std::string(R"({"name": "L", "objects": [
      {"id": "o"}, {"id": "v"}, {"name": "Holder", "components": [)") + c.component + "]}]}");
  engine::ContentReport report = engine::checkContent(dir.path());
  if (*c.expected == 0) {
    EXPECT_TRUE(report.errors.empty()) << (report.errors.empty() ? "" : report.errors[0].text());
  } else {
    ASSERT_EQ(report.errors.size(), 1u);
    EXPECT_EQ(report.errors[0].path, "/objects/2/components/0");
    EXPECT_NE(report.errors[0].expected.find(c.expected), std::string::npos) << report.errors[0].text();
  }
}

TEST(KeldaContentCheck, ALevelNeedsTimeOnItsClockAndAnUnbrokenChain) {
  for (const Case& c : {
           Case{R"({"type": "Kelda_LevelStats", "objectives": [{"object": "o"}], "levelTime": 0})",
                "a 'levelTime' above 0 seconds"},
           Case{R"({"type": "Kelda_LevelStats", "objectives": [{"object": "o"}], "levelTime": -5})",
                "a 'levelTime' above 0 seconds"},
           Case{R"({"type": "Kelda_LevelStats", "objectives": [], "levelTime": 120})",
                "a level with at least one objective"},
           Case{R"({"type": "Kelda_LevelStats", "objectives": [{"object": "o"}], "levelTime": 120,
                    "healthBar": true})",
                ""},
       })
    expectCheck(c);
}

TEST(KeldaContentCheck, TheMenuShowPairsEveryFigureWithADelayAboveZero) {
  for (const Case& c : {
           Case{R"({"type": "Kelda_MainMenuTransformation", "robotTransform": [{"object": "o"}, {"object": "v"}],
                    "delayTransform": [2]})",
                "one 'delayTransform' for each of the 2 figures"},
           Case{R"({"type": "Kelda_MainMenuTransformation", "robotTransform": [{"object": "o"}],
                    "delayTransform": [0]})",
                "every 'delayTransform' above 0 seconds"},
           Case{R"({"type": "Kelda_MainMenuTransformation", "robotTransform": [{"object": "o"}, {"object": "v"}],
                    "delayTransform": [2, 3.5]})",
                ""},
       })
    expectCheck(c);
}

}  // namespace
