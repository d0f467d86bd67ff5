/*
 * Loses the level when one of the listed vehicles touches the zone. Solid collisions and trigger
 * entries both lead to touchedBy, which places the blast and schedules DestroyBlast; the once
 * flag, true while the zone is armed, is shared by both paths.
 */
#include "game/kelda/vehicles/kelda_water_script.hpp"

#include <string_view>

#include "engine/core/world.hpp"
#include "engine/data/registry.hpp"
#include "engine/physics/collider.hpp"
#include "game/combat/placement.hpp"
#include "game/common/mission/mission_manager.hpp"

namespace kelda {

ENGINE_REGISTER(Kelda_WaterScript, engine::Behaviour, "Kelda_WaterScript") {
  type.field("blast", &Kelda_WaterScript::blast)
      .field("once", &Kelda_WaterScript::once)
      .field("b", &Kelda_WaterScript::b)
      .method("DestroyBlast", &Kelda_WaterScript::DestroyBlast);
}

namespace {

// The player's vehicles that sink, by their scene names: the two cars and the robot.
constexpr std::string_view kSinking[] = {"Ford_Mustang", "Nissan_GTR", "Police_Robot"};

// The whole scene name must match, case included, so renaming a vehicle in the scene means
// changing this list too.
bool sinks(const engine::SceneObject& o) {
  for (std::string_view name : kSinking)
    if (o.name == name) return true;
  return false;
}

}  // namespace

// The field starts as false, so the zone does not react to touches before this runs.
void Kelda_WaterScript::onFirstFrame() { once = true; }

void Kelda_WaterScript::onCollision(const engine::Collision& collision) {
  if (const engine::SceneObject* vehicle = collision.object.get()) touchedBy(*vehicle);
}

void Kelda_WaterScript::onTriggerEnter(engine::Collider& other) { touchedBy(other.object()); }

void Kelda_WaterScript::touchedBy(const engine::SceneObject& vehicle) {
  if (!once || !sinks(vehicle)) return;
  // Disarms before anything else happens: a car entering the trigger at 10 s and hitting the zone
  // at 10.5 s gets one blast, and the loss comes at 12 s.
  once = false;
  b = combat::placeCopy(world(), blast, vehicle.position(), vehicle.rotation());
  invoke("DestroyBlast", kLoseAfter);
}

void Kelda_WaterScript::DestroyBlast() {
  // The loss does not depend on the blast; with no copy placed, the level is still lost.
  if (common::MissionManager* mission = common::MissionManager::current()) mission->GameLoseDelay();
  if (b) world().destroy(*b);
}

}  // namespace kelda
