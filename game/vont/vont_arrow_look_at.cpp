#include "game/vont/vont_arrow_look_at.hpp"

#include "engine/data/registry.hpp"
#include "game/launch/catalogue.hpp"
#include "game/vont/vont_game_manager.hpp"

namespace vont {

ENGINE_REGISTER(Vont_ArrowLookAt, engine::Behaviour, "Vont_ArrowLookAt") {
  type.field("target", &Vont_ArrowLookAt::target);
}

void Vont_ArrowLookAt::onFrame() {
  if (launch::keys::Mode.get() == 0)
    if (Vont_GameManager* manager = Vont_GameManager::instance) target = manager->activeObjective;
  if (target) object().lookAt(target->position());
}

}  // namespace vont
