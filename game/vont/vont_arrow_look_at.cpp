#include "game/vont/vont_arrow_look_at.hpp"

#include "engine/data/registry.hpp"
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
    for (size_t i = 0; i < object().childCount(); ++i) object().child(i)->setActive(target != nullptr);
    if (target) object().lookAt(target->position());
    return;
  }
  if (launch::keys::Mode.get() == 0)
    if (Vont_GameManager* manager = Vont_GameManager::instance) target = manager->activeObjective;
  if (target) object().lookAt(target->position());
}

}  // namespace vont
