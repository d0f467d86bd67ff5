/*
 * Ties a mission plane to the Vont manager: its first frame turns the siren off there, and a
 * collision with an object tagged "Destroy" asks the manager for the lost ending. Without a
 * manager both do nothing.
 */
#include "game/vont/vont_destroy_plane.hpp"

#include "engine/core/scene_object.hpp"
#include "engine/data/registry.hpp"
#include "game/launch/catalogue.hpp"
#include "game/vont/vont_game_manager.hpp"

namespace vont {

ENGINE_REGISTER(Vont_DestroyPlane, engine::Behaviour, "Vont_DestroyPlane") {}

void Vont_DestroyPlane::onFirstFrame() {
  if (Vont_GameManager* manager = Vont_GameManager::instance) manager->DisableSiren();
}

void Vont_DestroyPlane::onCollision(const engine::Collision& collision) {
  if (!collision.object || !collision.object->compareTag(launch::tags::Destroy)) return;
  if (Vont_GameManager* manager = Vont_GameManager::instance) manager->GameLoseDelay();
}

}  // namespace vont
