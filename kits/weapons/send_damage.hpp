#pragma once
// Damage by name: weapons hurt what they strike by calling the registered
// method "ReduceEnemyHealth" with the amount on every behaviour of the struck
// object that has it.

#include "engine/core/scene_object.hpp"

namespace kits {

void sendDamage(engine::SceneObject& struck, int amount);

}  // namespace kits
