#include "game/vont/vont_tank_sound.hpp"

#include <cmath>

#include "engine/anim/animator.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/world.hpp"
#include "engine/data/registry.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/launch/catalogue.hpp"
#include "game/vont/vont_game_manager.hpp"
#include "kits/car/car_controller.hpp"
#include "kits/common/active_player.hpp"

namespace vont {

ENGINE_REGISTER(Vont_TankSound, engine::Behaviour, "Vont_TankSound") {
  type.field("rb", &Vont_TankSound::rb)
      .field("myAudio", &Vont_TankSound::myAudio)
      .field("minPitch", &Vont_TankSound::minPitch)
      .field("maxPitch", &Vont_TankSound::maxPitch)
      .field("minVelocity", &Vont_TankSound::minVelocity)
      .field("maxVelocity", &Vont_TankSound::maxVelocity)
      .field("engineStartSound", &Vont_TankSound::engineStartSound)
      .field("engineStart", &Vont_TankSound::engineStart);
}

namespace {

// The grounded enemy soldier's behaviour, reached by its registered name so
// that ramming needs nothing of the enemy's code but its damage entry.
constexpr std::string_view kGroundedEnemyType = "Vont_EnemyFireGrounded";

void damageGroundedEnemy(engine::SceneObject& enemy, float damage) {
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

}  // namespace

void Vont_TankSound::onFirstFrame() {
  myAudio = object().get<engine::AudioSource>();
  rb = object().get<engine::Rigidbody>();
}

void Vont_TankSound::startEngine(engine::AudioSource& source) {
  source.setEnabled(true);
  if (!engineStart) return;
  engineStart = false;
  if (myAudio && engineStartSound) myAudio->playOneShot(engineStartSound);
}

void Vont_TankSound::onFrame() {
  if (Vont_GameManager* manager = Vont_GameManager::instance) {
    engine::SceneObject* player = manager->activePlayer;
    if (player && player->get<kits::CarController>() && myAudio) {
      if (manager->carAudio)
        startEngine(*myAudio);
      else
        myAudio->setEnabled(false);
    }
  } else if (engine::SceneObject* player = kits::findActivePlayer(world())) {
    // Free roam: its manager answers for the player's current form.
    if (player->get<kits::CarController>()) {
      if (auto* source = player->get<engine::AudioSource>())
        startEngine(*source);
      else if (myAudio)
        myAudio->setEnabled(false);
    }
  }

  if (myAudio && rb && maxVelocity != minVelocity)
    myAudio->pitch =
        minPitch + (glm::length(rb->velocity()) - minVelocity) * (maxPitch - minPitch) / (maxVelocity - minVelocity);
}

void Vont_TankSound::onCollision(const engine::Collision& collision) {
  engine::SceneObject* enemy = collision.object;
  if (!enemy || !enemy->compareTag(launch::tags::Enemy)) return;
  auto* car = object().get<kits::CarController>();
  if (!car) return;
  const float speed = car->speed();
  if (!(speed > kRamSpeed)) return;
  if (auto* animator = enemy->get<engine::Animator>()) animator->setTrigger("HitByCar");
  damageGroundedEnemy(*enemy, speed);
}

}  // namespace vont
