#pragma once
// A small mission scene built in code: a manager object (Vont_GameManager,
// Vont_UIManager, Vont_LevelTimer and a sound source), UI panels, camera rigs,
// control sets and level roots whose objectives and vehicles each case lays out.
// Preferences go to a file in a fresh folder; the trace is captured.

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/audio_source.hpp"
#include "engine/core/trace.hpp"
#include "engine/core/world.hpp"
#include "engine/services/preference_store.hpp"
#include "game/launch/catalogue.hpp"
#include "game/vont/vont_game_manager.hpp"
#include "game/vont/vont_level_stats.hpp"
#include "game/vont/vont_level_timer.hpp"
#include "game/vont/vont_ui_manager.hpp"
#include "tests/support/temp_dir.hpp"

namespace vont_test {

enum class Kind { robot, car, bike, plane };
inline void PrintTo(Kind k, std::ostream* os) {
  *os << (k == Kind::robot ? "robot" : k == Kind::car ? "car" : k == Kind::bike ? "bike" : "plane");
}

class MissionFixture : public ::testing::Test {
 protected:
  static constexpr float kDt = 0.01f;

  MissionFixture();
  ~MissionFixture() override;

  // A vehicle of `kind` under `parent` with the children the manager switches.
  engine::SceneObject& vehicle(Kind kind, const std::string& name, engine::SceneObject* parent = nullptr);
  // A level root (the next child of `levels`) with `objectives` objectives.
  vont::Vont_LevelStats& level(int objectives, std::vector<engine::SceneObject*> vehicles, bool updateVehicle = false);
  engine::SceneObject& objective(int level, int k) const;

  // Selects the level and runs the first frame.
  void start(int levelIndex);
  void step(double seconds) { world.advance(seconds, kDt); }
  // Steps until `done` holds; the seconds it took, or -1 after `limit`.
  template <class F>
  double secondsUntil(F done, double limit = 10) {
    for (double t = 0; t < limit; t += kDt) {
      if (done()) return t;
      world.frame(kDt);
    }
    return -1;
  }
  std::vector<std::string> analyticsTexts() const;
  bool screenShown(size_t index) const { return ui->UIScreens[index]->activeSelf(); }

  testing_support::TempDir dir{"vont-mission"};
  std::optional<engine::PreferenceStore> store;
  engine::trace::Capture trace;
  engine::World world;
  engine::SceneObject* managerObject = nullptr;
  vont::Vont_GameManager* manager = nullptr;
  vont::Vont_UIManager* ui = nullptr;
  vont::Vont_LevelTimer* timer = nullptr;
  engine::SceneObject* levels = nullptr;
  std::vector<vont::Vont_LevelStats*> stats;
};

}  // namespace vont_test
