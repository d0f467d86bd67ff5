/*
 * Chooses each frame which audio source carries the car's engine sound, then lets the shared base
 * follow the speed. With a Vont_GameManager the choice rests on its active player and carAudio
 * flag; without one the active player is looked up in the world. Ramming damage reaches enemies
 * through the type registry.
 */
#include "game/vont/vont_tank_sound.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/core/world.hpp"
#include "engine/data/registry.hpp"
#include "game/common/member_of.hpp"
#include "game/vont/vont_game_manager.hpp"
#include "kits/car/car_controller.hpp"
#include "kits/common/active_player.hpp"

namespace vont {

ENGINE_REGISTER(Vont_TankSound, engine::Behaviour, "Vont_TankSound") {
  using S = Vont_TankSound;
  using B = common::VehicleEngineSound;
  using common::memberOf;
  type.field("rb", memberOf<S>(&B::rb))
      .field("myAudio", memberOf<S>(&B::myAudio))
      .field("minPitch", memberOf<S>(&B::minPitch))
      .field("maxPitch", memberOf<S>(&B::maxPitch))
      .field("minVelocity", memberOf<S>(&B::minVelocity))
      .field("maxVelocity", memberOf<S>(&B::maxVelocity))
      .field("engineStartSound", memberOf<S>(&B::engineStartSound))
      .field("engineStart", memberOf<S>(&B::engineStart));
}

namespace {

// The grounded enemy soldier's behaviour, reached by its registered name so
// that ramming needs nothing of the enemy's code but its damage entry.
constexpr std::string_view kGroundedEnemyType = "Vont_EnemyFireGrounded";

}  // namespace

// Finds the first component that is the grounded enemy type or derives from it, and calls its
// ReduceEnemyHealth by name with the damage as a json value. Nothing happens if the type is not
// registered or the object has no such component. Renaming the type or the method would stop the
// damage without a build error.
void Vont_TankSound::hurtRammed(engine::SceneObject& enemy, float damage) {
  const engine::TypeInfo* grounded = engine::Registry::get().find(kGroundedEnemyType);
  if (!grounded) return;
  const engine::json amount = damage;
  for (auto& component : enemy.components()) {
    const engine::TypeInfo* info = component->typeInfo();
    if (!info || !info->isA(grounded->type)) continue;
    if (const engine::MethodInfo* hurt = info->findMethod("ReduceEnemyHealth")) hurt->call(*component, &amount);
    return;
  }
}

void Vont_TankSound::onFrame() {
  if (Vont_GameManager* manager = Vont_GameManager::instance) {
    engine::SceneObject* player = manager->activePlayer;
    // While the active player is not a car, the source is left as it is. startEngine is called
    // again on every frame that carAudio holds, so it has to bear repeated calls.
    if (player && player->get<kits::CarController>() && myAudio) {
      if (manager->carAudio)
        startEngine(*myAudio);
      else
        myAudio->setEnabled(false);
    }
  } else if (engine::SceneObject* player = kits::findActivePlayer(world())) {
    // Free roam: its manager answers for the player's current form.
    if (player->get<kits::CarController>()) {
      // The player's own source comes first; myAudio is switched off only when the player has
      // none.
      if (auto* source = player->get<engine::AudioSource>())
        startEngine(*source);
      else if (myAudio)
        myAudio->setEnabled(false);
    }
  }
  // Runs on every frame, whichever branch was taken above.
  followSpeed();
}

}  // namespace vont
