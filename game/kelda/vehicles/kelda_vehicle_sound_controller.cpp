/*
 * Switches and tunes the engine sound of a player car, building on the shared vehicle sound. Each
 * frame reads the mission manager for the active player and the carAudio flag, sets the audio
 * source by them, and then lets the base class follow the speed. Ramming damage arrives through
 * hurtRammed.
 */
#include "game/kelda/vehicles/kelda_vehicle_sound_controller.hpp"

#include <string>

#include "engine/audio/audio_source.hpp"
#include "engine/data/registry.hpp"
#include "game/common/member_of.hpp"
#include "game/common/mission/mission_manager.hpp"
#include "game/kelda/combat/kelda_enemy_fire_grounded.hpp"
#include "kits/car/car_controller.hpp"

namespace kelda {

ENGINE_REGISTER(Kelda_VehicleSoundController, engine::Behaviour, "Kelda_VehicleSoundController") {
  using S = Kelda_VehicleSoundController;
  using B = common::VehicleEngineSound;
  using common::memberOf;
  type.field("rb", memberOf<S>(&B::rb))
      .field("minPitch", memberOf<S>(&B::minPitch))
      .field("maxPitch", memberOf<S>(&B::maxPitch))
      .field("minVelocity", memberOf<S>(&B::minVelocity))
      .field("maxVelocity", memberOf<S>(&B::maxVelocity))
      .field("myAudio", memberOf<S>(&B::myAudio))
      .field("engineStartSound", memberOf<S>(&B::engineStartSound))
      .field("engineStart", memberOf<S>(&B::engineStart))
      .field("directionalArrow", &S::directionalArrow);
  // The engine note maps the speed range onto the pitch range.
  type.check([](const S& s) {
    // Equal speeds would leave a range of zero width, with nothing to spread the pitch over.
    return s.maxVelocity != s.minVelocity ? std::string() : "maxVelocity different from minVelocity";
  });
}

void Kelda_VehicleSoundController::onFirstFrame() {
  VehicleEngineSound::onFirstFrame();
  if (directionalArrow) directionalArrow->setActive(true);
}

void Kelda_VehicleSoundController::onFrame() {
  const common::MissionManager* mission = common::MissionManager::current();
  const engine::SceneObject* player = mission ? mission->activePlayer.get() : nullptr;
  // A player found here implies a mission, so carAudio needs no further null test. When the active
  // player is not a car the source is left as it was, neither started nor disabled.
  if (player && player->get<kits::CarController>() && myAudio) {
    if (mission->carAudio)
      startEngine(*myAudio);
    else
      myAudio->setEnabled(false);
  }
  followSpeed();
}

// Only enemies with a Kelda_EnemyFireGrounded lose health here; others pass without effect.
void Kelda_VehicleSoundController::hurtRammed(engine::SceneObject& enemy, float damage) {
  if (auto* shooter = enemy.get<Kelda_EnemyFireGrounded>()) shooter->ReduceEnemyHealth(damage);
}

}  // namespace kelda
