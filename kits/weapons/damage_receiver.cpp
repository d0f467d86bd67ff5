/*
 * Counts hits down from the starting health and switches on child effects as thresholds are
 * crossed, ending in a wreck that ignores further hits.
 */
#include "kits/weapons/damage_receiver.hpp"

#include "engine/core/scene_object.hpp"
#include "engine/data/registry.hpp"
#include "engine/fx/particle_effect.hpp"
#include "kits/bike/bike_controller.hpp"
#include "kits/car/car_controller.hpp"

namespace kits {

// The starting health is the full mark for the smoke and fire thresholds; 100 stands in when it is
// zero or less.
void DamageReceiver::onCreate() { maxHealth_ = health > 0 ? health : 100; }

void DamageReceiver::setEffect(const char* child, bool on) {
  engine::SceneObject* o = object().find(child);
  if (!o) return;
  o->setActive(true);
  if (auto* fx = o->get<engine::ParticleEffect>()) {
    if (on && !fx->isPlaying()) fx->play();
    if (!on) fx->stop();
  } else {
    o->setActive(on);
  }
}

void DamageReceiver::ReduceEnemyHealth(int damage) {
  if (wrecked_ || damage <= 0) return;
  health -= damage;
  // Multiplying avoids integer division: from 100, smoke starts at 49 and fire at 24. One heavy
  // hit can set off smoke, fire and the explosion together, and the flags keep each from starting
  // twice.
  if (!smoking_ && health * 2 < maxHealth_) setEffect("Smoke", smoking_ = true);
  if (!burning_ && health * 4 < maxHealth_) setEffect("Fire", burning_ = true);
  if (health > 0) return;
  health = 0;
  wrecked_ = true;
  setEffect("Explosion", true);
  // The body is hidden only when there is a wreck to take its place.
  if (engine::SceneObject* wreck = object().find("Wreck")) {
    wreck->setActive(true);
    if (engine::SceneObject* body = object().find("Body")) body->setActive(false);
  }
  if (auto* car = object().getInChildren<CarController>(true)) car->controlEnabled = false;
  if (auto* bike = object().getInChildren<BikeController>(true)) bike->activeControl = false;
}

ENGINE_REGISTER(DamageReceiver, engine::Behaviour, "DamageReceiver") {
  type.field("health", &DamageReceiver::health).method("ReduceEnemyHealth", &DamageReceiver::ReduceEnemyHealth);
}

}  // namespace kits
