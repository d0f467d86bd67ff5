/*
 * Grants timed guns or nitrous through Vont_GameManager on the first contact with the player's
 * vehicle or robot, then retires the pickup.
 */
#include "game/vont/free_roam/enable_guns.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/core/world.hpp"
#include "engine/data/registry.hpp"
#include "engine/physics/collider.hpp"
#include "game/launch/catalogue.hpp"
#include "game/vont/vont_game_manager.hpp"

namespace vont {

ENGINE_REGISTER(EnableGuns, engine::Behaviour, "EnableGuns") { type.field("isNOS", &EnableGuns::isNOS); }

void EnableGuns::onTriggerEnter(engine::Collider& other) {
  const engine::SceneObject& entering = other.object();
  const bool robot = entering.compareTag(launch::tags::CharPlayer);
  if (used_ || (!robot && !entering.compareTag(launch::tags::Player))) return;
  used_ = true;
  if (auto* sound = object().get<engine::AudioSource>()) sound->play();
  if (Vont_GameManager* manager = Vont_GameManager::instance) {
    if (!isNOS || robot) {
      // The routine already running is stopped before a new one starts, so that an earlier
      // pickup's timer does not cut the new boost short.
      manager->DisbaleGunsRoutines();
      manager->EnableGunTimer();
    } else {
      manager->StopNOSRoutine();
      manager->EnableNitrous();
    }
  }
  // The object outlives the contact by kRemoveAfter, so its colliders are switched off now.
  for (auto* collider : object().getAll<engine::Collider>()) collider->setEnabled(false);
  world().destroy(object(), kRemoveAfter);
}

}  // namespace vont
