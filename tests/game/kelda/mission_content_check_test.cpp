// The content checker refuses Kelda content that cannot play: a level without
// objectives or time on its clock, a vehicle switch without a vehicle for every
// objective, a walking robot that is never removed, a menu show whose figures and
// delays do not pair up.

#include <gtest/gtest.h>

#include <string>

#include "engine/data/content_check.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

// Each case is one scene component, given as JSON, and the error it should cause. expectCheck
// wraps the component in a tiny bundle in a fresh folder, runs the content checker over it and
// compares the report. The tests are tables of such cases, and each table also holds content that
// must pass, so a checker that refused everything would fail as well.
struct Case {
  const char* component;
  const char* expected;        // empty: no error
  const char* objective = "";  // the children of the object "o", a JSON array's members
};

// Returns void because ASSERT_EQ leaves the function with a plain return. The two traces name the
// failing row, since every row runs through the same lines.
void expectCheck(const Case& c) {
  SCOPED_TRACE(c.component);
  SCOPED_TRACE(c.objective);
  testing_support::TempDir dir("kelda-content-check");
  // Written for every case, though just one row refers to it. The template alone must not count as
  // an error, or the rows that expect a clean report would fail.
  dir.write("templates/robot_without_controller.json",
            R"({"name": "Robot", "components": [{"type": "Kelda_EnemyFireGroundedRobot"}]})");
  // The order of the objects matters: "o" is 0, "v" is 1 and "Holder" is 2, which gives the path
  // "/objects/2/components/0" expected below. Errors about a robot under "o" are therefore
  // reported at the level component, not at the robot.
  dir.write("scenes/level.json", std::string(R"({"name": "L", "objects": [
      {"id": "o", "name": "o", "children": [)") + c.objective + R"(]}, {"id": "v"}, {"name": "Holder", "components": [)" +
                                     c.component + "]}]}");
  engine::ContentReport report = engine::checkContent(dir.path());
  if (*c.expected == 0) {
    EXPECT_TRUE(report.errors.empty()) << (report.errors.empty() ? "" : report.errors[0].text());
  } else {
    // Exactly one error is required, and the assertion stops here otherwise, so that errors[0] is
    // not read from an empty report.
    ASSERT_EQ(report.errors.size(), 1u);
    EXPECT_EQ(report.errors[0].path, "/objects/2/components/0");
    // A substring is enough, so a row can quote just the part of the message that matters to it.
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

TEST(KeldaContentCheck, EveryObjectiveHasItsVehicleWhenTheLevelSwitchesVehicles) {
  // Two objectives with one vehicle fail only while updateVehicle is on; the same lists pass
  // without it. The last row names one vehicle twice and passes, so entries are counted, not
  // distinct vehicles.
  for (const Case& c : {
           Case{R"({"type": "Kelda_LevelStats", "objectives": [{"object": "o"}, {"object": "v"}],
                    "objVehicles": [{"object": "v"}], "levelTime": 120, "updateVehicle": true})",
                "'objVehicles'"},
           Case{R"({"type": "Kelda_LevelStats", "objectives": [{"object": "o"}, {"object": "v"}],
                    "objVehicles": [{"object": "v"}], "levelTime": 120})",
                ""},
           Case{R"({"type": "Kelda_LevelStats", "objectives": [{"object": "o"}, {"object": "v"}],
                    "objVehicles": [{"object": "v"}, {"object": "v"}], "levelTime": 120, "updateVehicle": true})",
                ""},
       })
    expectCheck(c);
}

// A dead walking robot is removed on its animation controller's schedule, and its
// objective completes only once the last robot is gone.
TEST(KeldaContentCheck, EveryWalkingRobotUnderAnObjectiveCarriesAnAnimationController) {
  // This level is valid in itself, so any error comes from the objects placed under its objective.
  constexpr const char* kLevel = R"({"type": "Kelda_LevelStats", "objectives": [{"object": "o"}], "levelTime": 120})";
  // The robot without a controller is found as a direct child, two levels down among inactive
  // objects, and when it comes from a template. A robot with an Animator passes, and so does an
  // objective without robots.
  for (const Case& c : {
           Case{kLevel, "an animation controller on every walking robot under an objective; 'Bare' under 'o'",
                R"({"name": "Bare", "components": [{"type": "Kelda_EnemyFireGroundedRobot"}]})"},
           Case{kLevel, "'Deep' under 'o'",
                R"({"name": "Group", "active": false, "children": [
                     {"name": "Deep", "active": false, "components": [{"type": "Kelda_EnemyFireGroundedRobot"}]}]})"},
           Case{kLevel, "'Robot' under 'o'", R"({"template": "templates/robot_without_controller.json"})"},
           Case{kLevel, "",
                R"({"name": "Whole", "components": [{"type": "Kelda_EnemyFireGroundedRobot"}, {"type": "Animator"}]})"},
           Case{kLevel, "", R"({"name": "Board", "tag": "ShootTarget"})"},
       })
    expectCheck(c);
}

TEST(KeldaContentCheck, TheMenuShowPairsEveryFigureWithADelayAboveZero) {
  // The rows cover a missing delay (two figures, one delay), a delay of exactly 0, and a matching
  // pair of lists that passes.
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
