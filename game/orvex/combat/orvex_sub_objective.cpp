/*
 * Takes a finished piece out of its objective; an object without a box collider is still detached.
 */
#include "game/orvex/combat/orvex_sub_objective.hpp"

#include "engine/physics/collider.hpp"

namespace orvex {

void leaveObjective(engine::SceneObject& subObjective) {
  if (auto* box = subObjective.get<engine::BoxCollider>()) box->setEnabled(false);
  subObjective.setParent(nullptr);
}

}  // namespace orvex
