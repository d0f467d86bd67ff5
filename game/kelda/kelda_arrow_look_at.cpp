/*
 * Turns the object toward the manager's activeObjective, read anew on each physics step so that a
 * change is followed; with no manager or objective the rotation is left alone.
 */
#include "game/kelda/kelda_arrow_look_at.hpp"

#include "engine/data/registry.hpp"
#include "game/kelda/kelda_game_manager.hpp"

namespace kelda {

ENGINE_REGISTER(Kelda_ArrowLookAt, engine::Behaviour, "Kelda_ArrowLookAt") {}

void Kelda_ArrowLookAt::onPhysicsStep() {
  Kelda_GameManager* manager = Kelda_GameManager::instance;
  if (engine::SceneObject* target = manager ? manager->activeObjective.get() : nullptr)
    object().lookAt(target->position());
}

}  // namespace kelda
