/*
 * Takes damage for a car until its health reaches zero, then books the kill, sets off the blast
 * and parks the car inactive. Health is refilled and dead cleared at the end, so a car that is
 * activated again can be destroyed again.
 */
#include "game/vont/free_roam/car_damage.hpp"

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/data/registry.hpp"
#include "engine/physics/collider.hpp"
#include "game/combat/free_roam_link.hpp"
#include "game/combat/placement.hpp"
#include "game/launch/catalogue.hpp"
#include "game/vont/combat/vont_kill_book.hpp"

namespace vont {

ENGINE_REGISTER(CarDamage, engine::Behaviour, "CarDamage") {
  type.field("health", &CarDamage::health)
      .field("blast", &CarDamage::blast)
      .field("dead", &CarDamage::dead)
      .field("car", &CarDamage::car)
      .method("ReduceEnemyHealth", &CarDamage::ReduceEnemyHealth);
}

void CarDamage::ReduceEnemyHealth(float damage) {
  health -= damage;
  if (health > 0 || dead) return;
  if (combat::FreeRoamLink* freeRoam = combat::findFreeRoam(world())) bookFreeRoamKill(*freeRoam, kKillPoints);
  // The blast has to be placed before the car moves, or it would go off at the parking spot.
  if (car) combat::placeCopy(world(), blast, car->position(), car->rotation(), kBlastLifetime);
  dead = true;
  if (car) car->setPosition(kParking);
  health = kHealthWhenParked;
  dead = false;
  if (car) car->setActive(false);
  engine::log::info("Reduce Health Car");
}

void CarDamage::onTriggerEnter(engine::Collider& other) {
  // Destroys this component, not the car's object.
  if (other.object().compareTag(launch::tags::TrafficCar)) world().destroy(*this, kTrafficTouchDelay);
}

}  // namespace vont
