/*
 * Turns the player's first contact into a blast and a delayed loss, which Delay passes to the game
 * manager.
 */
#include "game/orvex/combat/orvex_destroy_player.hpp"

#include "engine/core/world.hpp"
#include "engine/data/registry.hpp"
#include "engine/physics/collision.hpp"
#include "game/combat/placement.hpp"
#include "game/launch/catalogue.hpp"
#include "game/orvex/orvex_game_manager.hpp"

namespace orvex {

ENGINE_REGISTER(Orvex_DestroyPlayer, engine::Behaviour, "Orvex_DestroyPlayer") {
  type.field("blast", &Orvex_DestroyPlayer::blast)
      .field("callOnce", &Orvex_DestroyPlayer::callOnce)
      .method("Delay", &Orvex_DestroyPlayer::Delay);
}

void Orvex_DestroyPlayer::onCollision(const engine::Collision& collision) {
  engine::SceneObject* other = collision.object.get();
  // A scene that sets callOnce to false switches the hazard off from the start.
  if (!other || !other->compareTag(launch::tags::Player) || !callOnce) return;
  // Cleared at once, so further contacts during the wait place no second blast and schedule no
  // second loss.
  callOnce = false;
  invoke("Delay", kLoseAfter);
  combat::placeCopy(world(), blast, other->position(), other->rotation());
}

void Orvex_DestroyPlayer::Delay() {
  if (Orvex_GameManager* manager = Orvex_GameManager::instance.get()) manager->GameOver(0);
}

}  // namespace orvex
