#pragma once
// Playing free roam "Vont_GamePlayFreeMode" in a benchmark: the scene loaded
// with a known start district and a player who cannot die (so that a long run
// stays in play), the steps of a busy moment, a pilot that drives from pickup
// to pickup round the city, and a census of what lives in the world.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/core/world.hpp"
#include "engine/data/content.hpp"

namespace vont {
class FreeModeManager;
}

namespace bench_support::free_roam {

inline constexpr std::string_view kScene = "Vont_GamePlayFreeMode";
// The engine's random sequence from this seed starts the player downtown (the
// centre district, start point 0).
inline constexpr uint64_t kDowntownSeed = 1;

// The Vont menu "Vont_MainMenu" travels in the main bundle; while this lives,
// the bundle's folder stands in for the loaded bundle.
struct MainBundleContent {
  MainBundleContent();
  ~MainBundleContent();
  MainBundleContent(const MainBundleContent&) = delete;
  MainBundleContent& operator=(const MainBundleContent&) = delete;
  std::shared_ptr<engine::DirectorySource> source;
};
inline constexpr std::string_view kMenuFile = "scenes/vont_main_menu.json";
inline constexpr std::string_view kPlayButton = "Canvas/MainScreen/PlayButton";
inline constexpr std::string_view kFreeRoamCard = "Canvas/ModeSelection/FreeRoamCard";

class Run {
 public:
  explicit Run(engine::World& world) : world_(world) {}
  // Loads the scene from the downtown seed and makes the player's health
  // (and its full mark) too large for anything to end the run.
  bool load();
  vont::FreeModeManager* manager() const;
  engine::SceneObject* player() const;
  // Accepts coin mission `index` as its marker's dialog would: the trail and
  // the mission timer start.
  void startCoinTrail(int index);
  bool coinTrailRuns() const;
  // Places `soldiers` soldiers and `helicopters` helicopters (the Vont
  // manager's enemy templates) on a ring of `radius` metres round the player;
  // how many were placed.
  int placeEnemiesAround(int soldiers, int helicopters, float radius);
  // Enemies that have the player in range this frame.
  int enemiesInRange() const;

 private:
  engine::World& world_;
};

// Drives the current form (the car) round the city on its roads, through ten
// of the pickup spawners, again and again; backs off when it is stuck.
class PickupTour {
 public:
  explicit PickupTour(engine::World& world);
  // This frame's axes; call before each frame.
  void drive();
  size_t reached() const { return reached_; }

 private:
  engine::World& world_;
  std::vector<engine::vec3> stops_;
  size_t next_ = 0, reached_ = 0;
  int stuckFrames_ = 0;
  double reverseUntil_ = -1;
};

// What lives in the world: scene objects (active or not) and their
// components, physics bodies and colliders, pending delayed calls, routines;
// and of the roots that spawners and the Vont manager lay, the pickups, boosts
// and enemies (their objects are among `objects`).
struct Census {
  double objects = 0, components = 0, bodies = 0, colliders = 0, delayedCalls = 0, routines = 0;
  double pickups = 0, boosts = 0, enemies = 0;
};
Census census(engine::World& world);

// Taps the UI button at scene path `path` when it shows.
bool tap(engine::World& world, std::string_view path);

}  // namespace bench_support::free_roam
