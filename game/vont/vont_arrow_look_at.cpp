/*
 * Picks a target each frame and turns the arrow towards it. In free roam the guide target is used
 * directly and onFrame returns early; otherwise aimOf narrows the target to a trigger, and
 * hadTrigger_ remembers that one was found.
 */
#include "game/vont/vont_arrow_look_at.hpp"

#include <limits>

#include "engine/data/registry.hpp"
#include "engine/physics/collider.hpp"
#include "game/launch/catalogue.hpp"
#include "game/vont/free_mode_manager.hpp"
#include "game/vont/vont_game_manager.hpp"

namespace vont {

ENGINE_REGISTER(Vont_ArrowLookAt, engine::Behaviour, "Vont_ArrowLookAt") {
  type.field("target", &Vont_ArrowLookAt::target);
}

void Vont_ArrowLookAt::onFrame() {
  if (FreeModeManager* freeRoam = FreeModeManager::instance.get()) {
    // Free roam: the next coin or the nearest mission; no arrow while there is none.
    target = freeRoam->guideTarget();
    // The children are switched rather than this object, so onFrame keeps running and can show the
    // arrow again.
    for (size_t i = 0; i < object().childCount(); ++i) object().child(i)->setActive(target != nullptr);
    if (target) object().lookAt(target->position());
    return;
  }
  if (launch::keys::Mode.get() == 0)
    if (Vont_GameManager* manager = Vont_GameManager::instance) target = manager->activeObjective;
  if (!target) return;
  if (target != aimedFor_) {
    aimedFor_ = target;
    // A new target starts without this memory, so one that has no triggers is still aimed at
    // directly.
    hadTrigger_ = false;
  }
  const engine::SceneObject* aim = aimOf(*target, object().position());
  if (aim != target.get()) hadTrigger_ = true;
  else if (hadTrigger_) return;  // between two rings: hold the heading
  object().lookAt(aim->position());
}

const engine::SceneObject* Vont_ArrowLookAt::aimOf(const engine::SceneObject& target, engine::vec3 from) {
  const engine::SceneObject* nearest = &target;
  float best = std::numeric_limits<float>::max();
  for (auto* collider : target.getAllInChildren<engine::Collider>()) {
    // Solid and disabled colliders do not count. With triggers 30 and 12 units away, the one at 12
    // is chosen.
    if (!collider->isTrigger || !collider->enabled()) continue;
    const engine::SceneObject& o = collider->object();
    const float d = glm::length(o.position() - from);
    if (d < best) {
      best = d;
      nearest = &o;
    }
  }
  return nearest;
}

}  // namespace vont
