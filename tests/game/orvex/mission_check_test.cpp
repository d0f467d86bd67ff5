// The content checker refuses Orvex levels whose tables are too short for
// their objectives.

#include <string>

#include <gtest/gtest.h>

#include "engine/data/content_check.hpp"
#include "tests/support/temp_dir.hpp"

namespace orvex_test {
namespace {

// Writes a JSON list of n references to the same object: n = 2 with id o gives `[{"object": "o"},
// {"object": "o"}]`, and n = 0 gives an empty list. One object may fill every place because these
// cases turn on the tables' lengths.
std::string refs(const char* id, int n) {
  std::string out = "[";
  for (int i = 0; i < n; ++i) out += std::string(i ? ", " : "") + R"({"object": ")" + id + R"("})";
  return out + "]";
}

// The first error the checker reports for a scene of one level record.
std::string levelError(int objectives, int vehicles, int poses) {
  testing_support::TempDir dir("orvex-level-check");
  // Object o stands in for both objectives and start poses, and v for every vehicle, so the three
  // counts are all that differs between cases.
  dir.write("scenes/level.json", R"({"name": "L", "objects": [{"id": "o"}, {"id": "v", "name": "Jeep1"},
      {"name": "Level1", "components": [{"type": "Orvex_LevelStats", "levelObjectives": )" +
                                     refs("o", objectives) + R"(, "playerVehicles": )" + refs("v", vehicles) +
                                     R"(, "playerStartingPos": )" + refs("o", poses) + "}]}]}");
  engine::ContentReport report = engine::checkContent(dir.path());
  // The `expected` part of the first error is the text the cases compare. An empty string means
  // that the checker reported no error.
  return report.errors.empty() ? "" : report.errors[0].expected;
}

// The tables may be longer than the objectives but not shorter: 3 objectives with 4 vehicles pass,
// and 3 with 2 are refused.
TEST(OrvexContentCheck, EveryObjectiveNeedsAVehicleAndItsStartPose) {
  struct Case {
    int objectives, vehicles, poses;
    const char* expected;  // empty: accepted
  } cases[] = {
      {2, 2, 2, ""},
      {0, 0, 0, ""},  // an empty level wins on its own
      {3, 4, 4, ""},  // level 3 and 11 keep a third vehicle beyond their objectives
      {3, 2, 3, "'playerVehicles' with one vehicle for each of the 3 objectives in 'levelObjectives'; it has 2"},
      {2, 2, 1, "'playerStartingPos' with one start pose for each of the 2 objectives"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.objectives) + " objectives");
    const std::string error = levelError(c.objectives, c.vehicles, c.poses);
    // Accepted cases need a comparison of their own. Searching for an empty text succeeds in any
    // string, so the find below would let an unexpected error through.
    if (*c.expected == 0)
      EXPECT_EQ(error, "");
    else
      EXPECT_NE(error.find(c.expected), std::string::npos) << error;
  }
}

// The first error for a manager over levels 1..`level`, the last of which
// hands objective k to `vehicles`[k].
std::string managerError(int level, const std::string& vehicles, int robots, int figures) {
  testing_support::TempDir dir("orvex-manager-check");
  std::string roots;
  // The levels before the last have empty tables, which the checker accepts, so an error can only
  // concern the last level or the manager. They are still needed, to give the last root its number
  // both by name and by place.
  for (int i = 1; i <= level; ++i) {
    const bool last = i == level;
    roots += std::string(i > 1 ? ", " : "") + R"({"name": "Level)" + std::to_string(i) +
             R"(", "components": [{"type": "Orvex_LevelStats", "levelObjectives": [)";
    std::string objs, vs, poses;
    if (last) {
      for (size_t k = 0; k < vehicles.size(); ++k) {
        // Any letter other than j and d becomes the robot figure. The letters pick ids, and the
        // objects behind those ids carry the names that tell the kinds apart.
        const char* v = vehicles[k] == 'j' ? "jeep" : vehicles[k] == 'd' ? "dummy" : "figure";
        objs += std::string(k ? ", " : "") + R"({"object": "o"})";
        vs += std::string(k ? ", " : "") + R"({"object": ")" + v + R"("})";
      }
    }
    // The objective list is written a second time as the start poses, so the poses are never short
    // and the vehicles, robots and figures are left to decide the result.
    roots += objs + R"(], "playerVehicles": [)" + vs + R"(], "playerStartingPos": [)" + objs + "]}]}";
  }
  dir.write("scenes/gameplay.json", R"({"name": "G", "objects": [{"id": "o"}, {"id": "jeep", "name": "Jeep1"},
      {"id": "dummy", "name": "Jeep1Dumy"}, {"id": "figure", "name": "Robot1Transformation"},
      {"id": "levels", "name": "Levels", "children": [)" + roots + R"(]},
      {"name": "Manager", "components": [{"type": "Orvex_GameManager", "levels": {"object": "levels"},
        "robots": )" + refs("o", robots) + R"(, "transformations": )" + refs("o", figures) + "}]}]}");
  engine::ContentReport report = engine::checkContent(dir.path());
  return report.errors.empty() ? "" : report.errors[0].expected;
}

// In level 5 the last dummy sets the length: "jdj" has it at objective 2 and needs two robots and
// two figures, while "jjd" needs three. Level 7 counts its figures instead, so "fjfj" needs two
// although it has four objectives. Level 4 needs none, even with a dummy and a figure among its
// vehicles.
TEST(OrvexContentCheck, TransformingLevelsNeedTheirRobotsAndFigures) {
  struct Case {
    const char* what;
    int level;
    const char* vehicles;  // j jeep, d dummy, f robot figure, by objective
    int robots, figures;
    const char* expected;
  } cases[] = {
      {"level 5 with a robot and a figure up to its last transforming objective", 5, "jdj", 2, 2, ""},
      {"level 5 short of robots", 5, "jjd", 2, 3, "'robots' with one robot for each of the 3 objectives"},
      {"level 5 short of figures", 5, "dj", 1, 0, "'transformations' with one figure for each of the 1"},
      {"level 7 with a figure per reverse transformation", 7, "fjfj", 0, 2, ""},
      {"level 7 short of figures", 7, "fjfj", 0, 1, "'transformations' with one figure for each of the 2 robot figures"},
      {"another level transforms nothing", 4, "dfj", 0, 0, ""},
      {"level 3 with its third vehicle", 3, "jjj", 0, 0, ""},
      {"level 11 without a third vehicle", 11, "jj", 0, 0, "'playerVehicles' with at least 3 vehicles in level 11; it has 2"},
      {"level 3 of one objective", 3, "j", 0, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string error = managerError(c.level, c.vehicles, c.robots, c.figures);
    if (*c.expected == 0)
      EXPECT_EQ(error, "");
    else
      EXPECT_NE(error.find(c.expected), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace orvex_test
