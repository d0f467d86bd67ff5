#pragma once
// Plays a level of "Vont_GamePlay" headless, the way a player would: the scene is
// loaded by name with "OpenSelectedLevel" preset, and an autopilot writes only
// virtual inputs (axes and buttons) and taps UI buttons through engine::Tappable.
// It closes the story and briefing boxes, steers the active player (car, bike,
// robot, plane) toward the manager's active objective, taps TRANSFORM when a
// transform button shows and shoots at enemies in range. It never moves an
// object itself.

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/trace.hpp"
#include "engine/core/world.hpp"
#include "engine/data/content.hpp"
#include "engine/services/preference_store.hpp"
#include "tests/support/temp_dir.hpp"

namespace vont {
class Vont_GameManager;
class Vont_UIManager;
}  // namespace vont

namespace vont_test {

enum class Outcome { none, won, lost };

class Playthrough;
// A further autopilot, asked every frame before the built-in one drives: when it
// returns true it has written this frame's axes and put the buttons to hold
// ("Handbrake", "FireBullets", "FireMissile") into `buttons`.
using Pilot = std::function<bool(Playthrough&, std::set<std::string>& buttons)>;

struct PlaythroughOptions {
  int level = 0;              // "OpenSelectedLevel": 0 is level 1
  float dt = 1.0f / 30.0f;    // fixed frame time
  double limit = 400;         // game seconds before giving up
  bool drive = true;          // false: only close the boxes and leave the inputs alone (the caller's)
  bool shoot = true;          // fire at enemies in range
  bool fromMenu = false;      // start at "Vont_MainMenu" and pick the level on its screens
  int nextLevels = 0;         // after a win, tap NEXT LEVEL this many times and play on
  std::map<std::string, int> prefs;  // further preferences set before the scene loads
  // Optional points to pass, in order, before heading to objective k (route[k]).
  std::vector<std::vector<engine::vec3>> route;
  Pilot pilot;  // optional
};

struct PlaythroughResult {
  Outcome outcome = Outcome::none;      // of the last level played
  std::vector<Outcome> outcomes;        // one per level played
  double seconds = 0;                   // game seconds until the win or lose panel showed
  std::vector<std::string> analytics;   // analytics texts in order
  std::vector<std::string> errors;      // error log lines
  int reward = 0;                       // "Reward" afterwards
  int unlocked = 0;                     // "UnlockedLevels" afterwards
  int objectivesDone = 0;               // the manager's objCount at the end
};

class Playthrough {
 public:
  explicit Playthrough(PlaythroughOptions options);
  ~Playthrough();
  Playthrough(const Playthrough&) = delete;
  Playthrough& operator=(const Playthrough&) = delete;

  // True when the scene loaded.
  bool loaded() const { return loaded_; }
  // Plays until the win or lose panel shows (then 0.5 s more) or the limit.
  PlaythroughResult run();
  // One frame: the autopilot's inputs, then the world's frame.
  void step();

  engine::World& world() { return *world_; }
  vont::Vont_GameManager* manager() const;
  vont::Vont_UIManager* ui() const;
  Outcome outcome() const;
  double now() const;

 private:
  void useMenu();
  bool tapPath(std::string_view path);
  void closeBoxes();
  void tapTransform();
  void drive();
  void driveWheeled(engine::SceneObject& p, engine::vec3 target, float speedKmh, bool finalStop);
  void walkRobot(engine::SceneObject& p, engine::vec3 target);
  void flyPlane(engine::SceneObject& p, engine::vec3 target);
  bool shootEnemies(engine::SceneObject& p);
  std::optional<engine::vec3> objectiveTarget(bool& finalStop);
  void neutral();
  void applyButtons();

  PlaythroughOptions options_;
  testing_support::TempDir dir_{"vont-playthrough"};
  std::unique_ptr<engine::PreferenceStore> store_;
  engine::trace::Capture trace_;
  std::unique_ptr<engine::World> world_;
  bool loaded_ = false;
  std::shared_ptr<engine::ContentSource> menuContent_;
  double lastMenuTap_ = 0;  // the first tap comes half a second after the menu opens
  double boxShownAt_ = -1;
  int routeObjective_ = -1;
  size_t routeIndex_ = 0;
  int stuckFrames_ = 0;
  double reverseUntil_ = -1;
  std::set<std::string> wanted_;
  std::optional<float> planeY_;         // the plane's height last frame
  std::optional<float> runwayHeading_;  // the heading of the take-off run  // virtual buttons held this frame
};

// "Vont_Level 3 Win" and the like, as the game sends them to analytics.
inline std::string levelText(int level, const char* what) { return "Vont_Level " + std::to_string(level) + " " + what; }

// Lines one under the other, for failure messages.
inline std::string joined(const std::vector<std::string>& lines) {
  std::string out;
  for (auto& l : lines) out += l + "\n";
  return out;
}

}  // namespace vont_test
