// Scene values Kelda's actors cannot play are load errors: a pitch mapping over
// an empty speed range, a helicopter without a launch point, a robot without
// idle variants or firing on every step, a bullet that never flies, a ship that
// cannot move.

#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "engine/data/scene_file.hpp"

namespace kelda_test {
namespace {

struct RuleCase {
  const char* type;
  const char* fields;  // a JSON object's members
  bool loads;
};

void PrintTo(const RuleCase& c, std::ostream* os) { *os << c.type << " {" << c.fields << "}"; }

class ContentRules : public ::testing::TestWithParam<RuleCase> {};

TEST_P(ContentRules, UnplayableValuesFailTheLoad) {
  const RuleCase& c = GetParam();
  engine::ParsedFile parsed;
  parsed.file = "scenes/rules.json";
  parsed.doc = nlohmann::json::parse(std::string(R"({"objects": [{"name": "Actor", "components": [{"type": ")") +
                                     c.type + R"(")" + (*c.fields ? std::string(", ") + c.fields : "") + "}]}]}");
  engine::SceneFiles files;
  engine::LoadedScene scene = files.build(parsed);
  EXPECT_EQ(scene.ok(), c.loads) << (scene.errors.empty() ? "" : scene.errors.front().text());
}

INSTANTIATE_TEST_SUITE_P(
    Kelda, ContentRules,
    ::testing::Values(RuleCase{"Kelda_VehicleSoundController", R"("minVelocity": 0, "maxVelocity": 40)", true},
                      RuleCase{"Kelda_VehicleSoundController", R"("minVelocity": 5, "maxVelocity": 5)", false},
                      RuleCase{"Kelda_EnemyHeliShooter", R"("WeaponsPivot": [])", false},
                      RuleCase{"Kelda_EnemyRobotMover", R"("maxIdleAnim": 3)", true},
                      RuleCase{"Kelda_EnemyRobotMover", R"("maxIdleAnim": 0)", false},
                      RuleCase{"Kelda_EnemyRobotShooter", R"("bulletRate": 0.4)", true},
                      RuleCase{"Kelda_EnemyRobotShooter", R"("bulletRate": 0)", false},
                      RuleCase{"Kelda_EnemyBulletMover", R"("Lifetime": 3)", true},
                      RuleCase{"Kelda_EnemyBulletMover", "", false},
                      RuleCase{"Kelda_ShipMovement", R"("speed": 4)", true},
                      RuleCase{"Kelda_ShipMovement", "", false}),
    [](const ::testing::TestParamInfo<RuleCase>& p) {
      return std::string(p.param.type).substr(6) + (p.param.loads ? "Loads" : "Refused") + std::to_string(p.index);
    });

}  // namespace
}  // namespace kelda_test
