// The content checker keeps enemy shooters within sight: their squared range
// (`maxRange`) may reach 100 m and no farther, in every game that uses them.

#include <string>

#include <gtest/gtest.h>

#include "engine/data/content_check.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

TEST(EnemyRangeCheck, ShootersFartherThanTheEyeSeesAreLoadErrors) {
  struct Case {
    const char* type;
    int maxRange;
    bool refused;
  };
  const Case cases[] = {
      {"Vont_EnemyFireGrounded", 1444, false}, {"Vont_EnemyFireGrounded", 10000, false},
      {"Vont_EnemyFireGrounded", 10001, true}, {"Vont_EnemyFireGrounded", -1, true},
      {"Vont_EnemyHeliShooter", 6400, false},  {"Vont_EnemyHeliShooter", 90000, true},
      {"Kelda_EnemyFireGrounded", 40000, true}, {"Kelda_EnemyHeliShooter", 40000, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " " + std::to_string(c.maxRange));
    testing_support::TempDir dir("enemy-range-check");
    dir.write("scenes/s.json", std::string(R"({"name": "S", "objects": [{"name": "Enemy", "components": [{"type": ")") +
                                   c.type + R"(", "maxRange": )" + std::to_string(c.maxRange) + "}]}]}");
    engine::ContentReport report = engine::checkContent(dir.path());
    int rangeErrors = 0;  // other rules of a type (a helicopter's launch point) may speak too
    for (const auto& e : report.errors) rangeErrors += e.expected.find("within sight") != std::string::npos;
    EXPECT_EQ(rangeErrors, c.refused ? 1 : 0);
  }
}

}  // namespace
