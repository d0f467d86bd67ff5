#pragma once
// Plays a game's level headless, the way a player would: the level's scene is
// loaded with its preferences preset, and an autopilot writes only virtual inputs
// (axes and buttons) and taps UI buttons through engine::Tappable. It closes the
// text boxes the level shows, taps a transform button when one shows, and steers
// the active player (car, bike, walking robot, plane) toward the active
// objective. It never moves an object itself.
//
// The harness knows no game: it reaches one through a Level, which says which
// scene to load, where the active player and objective are, which boxes and
// buttons show and how the level ended. A game's test support implements it
// from its managers (see tests/support/vont/).

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/trace.hpp"
#include "engine/core/world.hpp"
#include "engine/services/preference_store.hpp"
#include "tests/support/lockstep.hpp"
#include "tests/support/temp_dir.hpp"

namespace playtest {

enum class Outcome { none, won, lost };
void PrintTo(Outcome o, std::ostream* os);

// What the player drives, told by the kit behaviour it carries.
enum class Vehicle { none, car, bike, robot, plane };
Vehicle vehicleOf(const engine::SceneObject& o);

class Playthrough;
// A further autopilot, asked every frame before the built-in one drives: when it
// returns true it has written this frame's axes and put the buttons to hold
// ("Handbrake", "FireBullets", "FireMissile") into `buttons`.
using Pilot = std::function<bool(Playthrough&, std::set<std::string>& buttons)>;

struct PlaythroughOptions {
  int level = 0;              // 0 is the game's first level
  float dt = 1.0f / 30.0f;    // fixed frame time
  double limit = 400;         // game seconds before giving up
  bool drive = true;          // false: only close the boxes and leave the inputs alone (the caller's)
  bool shoot = true;          // let the game's own skills act (Vont: fire at enemies in range)
  bool fromMenu = false;      // start at the game's menu and pick the level on its screens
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
  int reward = 0;                       // the game's reward preference afterwards
  int unlocked = 0;                     // the game's unlocked-levels preference afterwards
  int objectivesDone = 0;               // objectives completed in the last level
};

// One game's side of a playthrough: its scenes, preferences and managers.
class Level {
 public:
  virtual ~Level() = default;

  // Before the world exists: the preferences that pick `options.level`.
  virtual void preset(const PlaythroughOptions& options) = 0;
  // Loads the level (or the game's menu when options.fromMenu); false when it did not load.
  virtual bool load(engine::World& world, const PlaythroughOptions& options) = 0;
  // After the world is gone: undoes what load() mounted.
  virtual void unload() {}

  // The running level's identity (its manager), empty while none runs (in the
  // menu). A weak reference, so a level that replaces a destroyed one is never
  // taken for it, even when it lives at the same address.
  virtual engine::Ref<engine::Component> running() const = 0;
  // On the menu's screens: one step toward options.level.
  virtual void useMenu(Playthrough& play) = 0;
  // How the level ended so far: a win or lose panel showing.
  virtual Outcome outcome() const = 0;
  // The level has ended for the player (no more driving).
  virtual bool over() const = 0;

  virtual engine::SceneObject* player() const = 0;
  // The active objective, null when there is none.
  virtual engine::SceneObject* objective() const = 0;
  // How many objectives are done (the active one's index).
  virtual int objectivesDone() const = 0;
  // Text boxes to read and close (a story, a briefing), in the order to close them.
  virtual std::vector<engine::SceneObject*> boxes() const = 0;
  // Buttons that turn the player into another vehicle.
  virtual std::vector<engine::SceneObject*> transformButtons() const = 0;
  virtual engine::SceneObject* nextLevelButton() const = 0;

  // Where a car or bike at `from` drives next on its way to `to` (a corner of the
  // roads, say); by default straight to it.
  virtual engine::vec3 via(engine::vec3 /*from*/, engine::vec3 to) const { return to; }

  // The game's own skills, asked after the test's pilot and before heading for the
  // objective; same contract as Pilot.
  virtual bool skill(Playthrough&, std::set<std::string>& /*buttons*/) { return false; }

  // The game's reward and unlocked-levels preferences.
  virtual int reward() const = 0;
  virtual int unlocked() const = 0;
};

class Playthrough {
 public:
  Playthrough(std::unique_ptr<Level> level, PlaythroughOptions options);
  virtual ~Playthrough();
  Playthrough(const Playthrough&) = delete;
  Playthrough& operator=(const Playthrough&) = delete;

  // True when the scene loaded.
  bool loaded() const { return loaded_; }
  // Plays until the win or lose panel shows (then a second more) or the limit.
  PlaythroughResult run();
  // One frame: the autopilot's inputs, then the world's frame.
  void step();

  engine::World& world() { return *world_; }
  Level& level() const { return *level_; }
  const PlaythroughOptions& options() const { return options_; }
  Outcome outcome() const { return level_->outcome(); }
  double now() const;
  // Everything traced since the playthrough began (analytics texts, ad calls, preference flushes).
  const engine::trace::Capture& trace() const { return trace_; }

 private:
  void closeBoxes();
  void tapTransform();
  void drive();
  void driveWheeled(engine::SceneObject& p, engine::vec3 target, float speedKmh, bool finalStop);
  void flyPlane(engine::SceneObject& p, engine::vec3 target);
  std::optional<engine::vec3> objectiveTarget(bool& finalStop);
  void neutral();
  void applyButtons();

  std::unique_ptr<Level> level_;
  PlaythroughOptions options_;
  // Scene loads and other background work step with the frames, so a level
  // picked in the menu arrives on the same frame however busy the machine is.
  testing_support::Lockstep lockstep_;
  testing_support::TempDir dir_{"playthrough"};
  std::unique_ptr<engine::PreferenceStore> store_;
  engine::trace::Capture trace_;
  std::unique_ptr<engine::World> world_;
  bool loaded_ = false;
  double boxShownAt_ = -1;
  int routeObjective_ = -1;
  size_t routeIndex_ = 0;
  // Objectives seen with children (rings, targets): once those are all gone the
  // objective is finishing, not a place to head for.
  std::set<const engine::SceneObject*> withChildren_;
  int stuckFrames_ = 0;
  double reverseUntil_ = -1;
  std::set<std::string> wanted_;        // virtual buttons held this frame
  std::optional<float> runwayHeading_;  // the heading of the take-off run
};

// ---------------------------------------------------------------- what a player's hands do

// Taps the first enabled button in `o` or below it; false when `o` is missing or hidden.
bool tapButtonIn(engine::SceneObject* o);
// Taps the button at scene path `path` when it shows.
bool tapPath(engine::World& world, std::string_view path);

// The robot's joystick ("Horizontal", "Vertical") for walking in world direction
// `direction` (flattened) seen from a camera looking along `cameraForward`.
engine::vec2 joystickFor(engine::vec3 direction, engine::vec3 cameraForward);
// Where the walking player's camera looks (its camera rig, else straight ahead).
engine::vec3 cameraForward(const engine::SceneObject& walker);
// Writes the joystick that walks `walker` toward `target`; nothing within 0.4 m of it.
void walkToward(const engine::SceneObject& walker, engine::vec3 target);

// Drags one finger across a swipe area, a frame at a time, lifting it at the
// area's edge and putting it down in the middle again.
class Swiper {
 public:
  explicit Swiper(int finger) : finger_(finger) {}
  // Starts the frame: nothing swiped yet.
  void beginFrame() { swiped_ = false; }
  // Drags across the swipe area `area` by `dx` pixels this frame.
  void swipe(engine::World& world, engine::SceneObject* area, float dx);
  // Ends the frame: a finger that did not swipe comes up.
  void endFrame(engine::World& world);

 private:
  int finger_;
  bool down_ = false;     // the finger is down
  bool swiped_ = false;   // it moved (or stayed) on purpose this frame
  engine::vec2 at_{0};
};

// ---------------------------------------------------------------- geometry

// Compass heading of `v` in degrees (0 along +z, 90 along +x).
float headingOf(engine::vec3 v);
// The signed angle from heading `from` to heading `to`, -180..180 (positive: to the right).
float turnTo(float from, float to);
// Signed horizontal angle in degrees from `heading` to `towards` (positive: to the right).
float turnAngle(engine::vec3 heading, engine::vec3 towards);
float flatDistance(engine::vec3 a, engine::vec3 b);
// Every object under `o` (itself included) whose tag is one of `tags`: the active
// ones, or with inactiveToo all of them.
void collectTagged(engine::SceneObject* o, std::span<const std::string_view> tags,
                   std::vector<engine::SceneObject*>& out, bool inactiveToo = false);
// The object of `all` nearest to `from`, null when `all` is empty.
engine::SceneObject* nearest(const std::vector<engine::SceneObject*>& all, engine::vec3 from);

// ---------------------------------------------------------------- failure messages

// Lines one under the other.
std::string joined(const std::vector<std::string>& lines);

}  // namespace playtest
