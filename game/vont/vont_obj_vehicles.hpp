#pragma once
// Scene data only: the vehicles that a level's objectives use, for authoring.

#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/scene_object.hpp"

namespace vont {

class Vont_ObjVehicles : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::SceneObject>> objectivesVehicles;
};

}  // namespace vont
