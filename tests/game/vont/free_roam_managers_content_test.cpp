// A free-roam scene file through the content checker: the managers' fields
// load under their names, and the values a run cannot use are refused.

#include <string>

#include <gtest/gtest.h>

#include "engine/data/content_check.hpp"
#include "tests/support/temp_dir.hpp"

namespace vont_test {
namespace {

// Writes a small content directory for each row of a table, one enemy template and one scene with
// three manager components, and runs the checker over it. The first row is the scene that passes,
// and each later row spoils one value of it, so the expected error can only come from that value.
// points() and the row's strings are pasted into the scene as raw JSON text.
std::string points(int n) {
  std::string out;
  // The separator goes before every entry but the first: two points give two objects with one
  // comma between them, and zero points give an empty list.
  for (int i = 0; i < n; ++i) out += std::string(i ? ", " : "") + R"({"object": "p"})";
  return "[" + out + "]";
}

struct ContentCase {
  const char* name;
  int spawnPoints = 6;
  // JSON text, pasted without quotes, so the checker reads a number here and not a string.
  const char* maxHealth = "100";
  const char* playerCameras = R"([{"object": "cam"}, {"object": "cam"}])";
  const char* expected = "";  // empty: the scene is accepted
};

TEST(FreeRoamContent, TheCheckerRefusesWhatARunCannotUse) {
  const ContentCase cases[] = {
      {"a complete scene"},
      {"five spawn points leave no pickup point", 5, "100", R"([{"object": "cam"}, {"object": "cam"}])",
       "spawnPoints holds 5"},
      {"no full health", 6, "0", R"([{"object": "cam"}, {"object": "cam"}])", "maxHealth must be above 0"},
      {"a form without its camera", 6, "100", R"([{"object": "cam"}])", "an entry for each of the 2 players"},
  };
  for (const ContentCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Made inside the loop, so no row sees another row's files.
    testing_support::TempDir dir("vont-free-roam-check");
    const std::string manager = std::string(R"({"type": "Vont_GameManager", "isFreeMode": true, "player": {"object": "robot"},
          "spawnPoints": )") + points(c.spawnPoints) + R"(, "enemySpawnPoints": [{"object": "p"}],
          "enemies": [{"template": "templates/enemy.json"}],
          "gunPartcile": [{"template": "templates/enemy.json"}, {"template": "templates/enemy.json"}]},
        {"type": "FreeModeManager", "players": [{"object": "robot"}, {"object": "robot"}],
          "playerCameras": )" + c.playerCameras + R"(, "controlsCanvas": [{"object": "cam"}, {"object": "cam"}],
          "maxHealth": )" + c.maxHealth + R"(, "playerHealth": 100, "coinsMissions": [{"object": "p"}],
          "missionIcon": [{"object": "p"}, {"object": "p"}], "currentCointController": -1},
        {"type": "UIManager", "Next": {"object": "p"}, "gameOverOnce": true})";
    dir.write("templates/enemy.json", R"({"name": "Enemy", "tag": "EnemyTank"})");
    dir.write("scenes/free.json", R"({"name": "Free", "objects": [
        {"id": "p"}, {"id": "robot"}, {"id": "cam"}, {"name": "Manager", "components": [)" + manager + "]}]}");
    engine::ContentReport report = engine::checkContent(dir.path());
    if (*c.expected == 0) {
      EXPECT_TRUE(report.errors.empty()) << (report.errors.empty() ? "" : report.errors[0].text());
    } else {
      // Exactly one error, so a spoiled value that set off a second complaint fails too. The
      // ASSERT also keeps the next line from reading an empty list.
      ASSERT_EQ(report.errors.size(), 1u);
      EXPECT_NE(report.errors[0].text().find(c.expected), std::string::npos) << report.errors[0].text();
    }
  }
}

}  // namespace
}  // namespace vont_test
