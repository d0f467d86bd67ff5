#pragma once
// Damage by name: weapons hurt what they strike by calling the registered
// method "ReduceEnemyHealth" with the amount on every behaviour of the struck
// object that has it; whether any had it.

#include "engine/core/scene_object.hpp"

namespace kits {

bool sendDamage(engine::SceneObject& struck, int amount);

}  // namespace kits
