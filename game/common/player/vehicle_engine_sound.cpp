/*
 * Drives a car's engine note and its ramming of enemies. The first frame looks up the source and
 * body that the sound methods use; the collision callback reads its speed from the car controller
 * instead.
 */
#include "game/common/player/vehicle_engine_sound.hpp"

#include "engine/anim/animator.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/launch/catalogue.hpp"
#include "kits/car/car_controller.hpp"

namespace common {

void VehicleEngineSound::onFirstFrame() {
  myAudio = object().get<engine::AudioSource>();
  rb = object().get<engine::Rigidbody>();
}

void VehicleEngineSound::startEngine(engine::AudioSource& source) {
  source.setEnabled(true);
  if (!engineStart) return;
  // Cleared even when the clip or myAudio is absent, so the start sound gets one chance only.
  engineStart = false;
  if (myAudio && engineStartSound) myAudio->playOneShot(engineStartSound);
}

// For pitch 1 to 2 over velocity 0 to 20, a speed of 10 gives 1.5 and 30 gives 2.5.
void VehicleEngineSound::followSpeed() {
  // Equal ends give no mapping; the pitch stays as it is.
  if (myAudio && rb && maxVelocity != minVelocity)
    myAudio->pitch =
        minPitch + (glm::length(rb->velocity()) - minVelocity) * (maxPitch - minPitch) / (maxVelocity - minVelocity);
}

void VehicleEngineSound::onCollision(const engine::Collision& collision) {
  engine::SceneObject* enemy = collision.object;
  if (!enemy || !enemy->compareTag(launch::tags::Enemy)) return;
  auto* car = object().get<kits::CarController>();
  if (!car) return;
  const float speed = car->speed();
  // A speed of exactly 10 does not count, and the negated test also turns away NaN.
  if (!(speed > kRamSpeed)) return;
  if (auto* animator = enemy->get<engine::Animator>()) animator->setTrigger("HitByCar");
  hurtRammed(*enemy, speed);
}

}  // namespace common
