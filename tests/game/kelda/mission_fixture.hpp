#pragma once
// A small "Kelda_GamePlay" scene built in code: the manager object
// (Kelda_GameManager, Kelda_UIManager, Kelda_LevelTimer and a sound source),
// the panels, camera rigs, control sets, transformation buttons and figures,
// a minimap, and level roots whose objectives and vehicles each case lays out.
// Preferences go to a file in a fresh folder; the trace is captured.

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/trace.hpp"
#include "engine/core/world.hpp"
#include "engine/services/preference_store.hpp"
#include "game/kelda/kelda_game_manager.hpp"
#include "game/kelda/kelda_level_stats.hpp"
#include "game/kelda/kelda_level_timer.hpp"
#include "game/kelda/kelda_ui_manager.hpp"
#include "game/launch/catalogue.hpp"
#include "tests/support/temp_dir.hpp"

namespace kelda_test {

enum class Kind { robot, car, ship, plane };
inline void PrintTo(Kind k, std::ostream* os) {
  *os << (k == Kind::robot ? "robot" : k == Kind::car ? "car" : k == Kind::ship ? "ship" : "plane");
}

// Adds the behaviour registered as `typeName` to `o`, as a scene file adds it.
engine::Component& addByName(engine::SceneObject& o, std::string_view typeName);

class KeldaMission : public ::testing::Test {
 public:
  static constexpr float kDt = 0.01f;

  KeldaMission();
  ~KeldaMission() override;

  // A vehicle of `kind` with the children the manager switches (0..1, four
  // children each). A robot's upper-body pivot is its child "UpperBody", whose
  // child 0 is "CameraPoint".
  engine::SceneObject& vehicle(Kind kind, const std::string& name);
  // A level root (the next child of `levels`) with `objectives` objectives.
  kelda::Kelda_LevelStats& level(int objectives, std::vector<engine::SceneObject*> vehicles,
                                 bool updateVehicle = false);
  engine::SceneObject& objective(int level, int k) const;

  // Selects the level and runs the first frame.
  void start(int levelIndex);
  // Closes the briefing as the player does: the instruction box's button.
  void closeBriefing() { ui->CloseMissionDialog(); }
  void step(double seconds) { world.advance(seconds, kDt); }
  std::vector<std::string> analyticsTexts() const;
  int advertsRequested(int placement) const;
  bool screenShown(size_t index) const { return ui->UIScreens[index]->activeSelf(); }
  // The state an animator has entered: a figure's or the robot's last trigger.
  std::string animationState(const engine::SceneObject& o) const;
  int shownControlSet() const;  // the one control set on screen, or -1
  engine::SceneObject* shownCamera() const;  // the one camera rig on, or null

  testing_support::TempDir dir{"kelda-mission"};
  std::optional<engine::PreferenceStore> store;
  engine::trace::Capture trace;
  engine::World world;
  engine::SceneObject* managerObject = nullptr;
  kelda::Kelda_GameManager* manager = nullptr;
  kelda::Kelda_UIManager* ui = nullptr;
  kelda::Kelda_LevelTimer* timer = nullptr;
  engine::SceneObject* levels = nullptr;
  std::vector<kelda::Kelda_LevelStats*> stats;
};

}  // namespace kelda_test
