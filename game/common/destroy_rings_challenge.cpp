/*
 * Lets one tagged collider use up the one-shot flag, destroys its object and schedules the empty
 * Call 0.1 seconds later.
 */
#include "game/common/destroy_rings_challenge.hpp"

#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "game/launch/catalogue.hpp"

namespace common {

void DestroyRingsChallenge::onTriggerEnter(engine::Collider& other) {
  if (!once || !other.object().compareTag(launch::tags::Rings)) return;
  once = false;
  world().destroy(other.object());
  invoke("Call", 0.1f);
}

}  // namespace common
