#pragma once
// Marks a door's trigger volume in the scene; the robot's trigger detector does
// the opening and closing. It has no fields and no logic.

#include "engine/core/component.hpp"

namespace vont {

class Vont_Vont_DoorTrigger : public engine::Behaviour {};

}  // namespace vont
