#pragma once
// Scene data only: the vehicles that a Kelda level's objectives use, for authoring.

#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/scene_object.hpp"

namespace kelda {

class Kelda_ObjVehicles : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::SceneObject>> objectivesVehicles;
};

}  // namespace kelda
