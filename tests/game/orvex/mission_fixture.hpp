#pragma once
// A small Orvex gameplay scene built in code: the manager object (manager,
// timer, UI manager and a sound source), the main camera rig, the dialogs and
// control sets, and twelve level roots whose objectives and vehicles each case
// lays out. Vehicles are told by name, so a case makes them by name.
// Preferences go to a file in a fresh folder; the trace is captured.

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/trace.hpp"
#include "engine/core/world.hpp"
#include "engine/services/preference_store.hpp"
#include "game/launch/catalogue.hpp"
#include "game/orvex/orvex_game_manager.hpp"
#include "game/orvex/orvex_level_stats.hpp"
#include "game/orvex/orvex_timer.hpp"
#include "game/orvex/orvex_ui_manager1.hpp"
#include "tests/support/temp_dir.hpp"

namespace orvex_test {

class OrvexFixture : public ::testing::Test {
 protected:
  static constexpr float kDt = 0.01f;

  OrvexFixture();
  ~OrvexFixture() override;

  // A vehicle named `name` (its kind follows from the name), inactive, with
  // children 0..2 (each with a child 0) for the indices the manager uses.
  engine::SceneObject& vehicle(const std::string& name);
  // The record of level `number` (1..12): `objectives` objectives, the given
  // vehicles and one start pose per vehicle.
  orvex::Orvex_LevelStats& level(int number, int objectives, std::vector<engine::SceneObject*> vehicles);
  engine::SceneObject& objective(int number, int k) const;

  // Stores the level, runs the first frame and closes the mission dialog.
  void start(int number, bool closeDialog = true);
  void step(double seconds) { world.advance(seconds, kDt); }
  std::vector<std::string> analyticsTexts() const;

  testing_support::TempDir dir{"orvex-mission"};
  std::optional<engine::PreferenceStore> store;
  engine::trace::Capture trace;
  engine::World world;
  engine::SceneObject* managerObject = nullptr;
  orvex::Orvex_GameManager* manager = nullptr;
  orvex::Orvex_UIManager1* ui = nullptr;
  orvex::Orvex_Timer* timer = nullptr;
  engine::SceneObject* levels = nullptr;
  std::vector<orvex::Orvex_LevelStats*> stats;  // by level number - 1
};

}  // namespace orvex_test
