#pragma once
// The level record shared by the mission games. A game derives its own record
// class (and may add fields) and registers it with describeLevelStats.

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/data/registry.hpp"

namespace common {

class MissionLevelStats : public engine::Behaviour {
 public:
  // One scene object per objective, in play order; an objective's children are
  // its sub-objectives.
  std::vector<engine::Ref<engine::SceneObject>> objectives;
  // Element k is the player's scene object during objective k. Element 0 is used
  // at level start, the others only when updateVehicle is set.
  std::vector<engine::Ref<engine::SceneObject>> objVehicles;
  float levelTime = 0;  // seconds
  int levelPoints = 0;
  std::string instruction;
  std::string storyTxt;
  bool loadVehicle = false;    // the level uses the carrier truck
  bool updateVehicle = false;  // every objective change also changes the player's object

  // What the objective chain needs of the record: at least one objective, and
  // when updateVehicle is set a vehicle for every objective. Empty when the
  // record is fine, otherwise what was expected.
  std::string chainProblem() const;
};

// A table of a level's data that needs one element per objective: its name as
// the scene spells it and how many elements it holds.
struct PerObjectiveTable {
  std::string_view name;
  size_t size;
  std::string_view element = "element";  // what one element is, for the message
};

// What a chain of `objectives` objectives needs of its tables: an element of each
// table for every objective. Empty when they all do, otherwise the first table
// that falls short and what it should hold.
std::string perObjectiveProblem(size_t objectives, std::string_view why,
                                std::initializer_list<PerObjectiveTable> tables);

// Registers the record's fields on T (a class derived from MissionLevelStats).
template <class T>
void describeLevelStats(engine::TypeBuilder<T>& type) {
  using B = MissionLevelStats;
  type.field("objectives", static_cast<std::vector<engine::Ref<engine::SceneObject>> T::*>(&B::objectives))
      .field("objVehicles", static_cast<std::vector<engine::Ref<engine::SceneObject>> T::*>(&B::objVehicles))
      .field("levelTime", static_cast<float T::*>(&B::levelTime))
      .field("levelPoints", static_cast<int T::*>(&B::levelPoints))
      .field("instruction", static_cast<std::string T::*>(&B::instruction))
      .field("storyTxt", static_cast<std::string T::*>(&B::storyTxt))
      .field("loadVehicle", static_cast<bool T::*>(&B::loadVehicle))
      .field("updateVehicle", static_cast<bool T::*>(&B::updateVehicle))
      .check([](const T& stats) { return stats.chainProblem(); });
}

}  // namespace common
