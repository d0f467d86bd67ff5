#include "game/kelda/vehicles/kelda_water_script.hpp"

#include <cmath>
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

bool sinks(const engine::SceneObject& o) {
  for (std::string_view name : kSinking)
    if (o.name == name) return true;
  return false;
}

}  // namespace

void Kelda_WaterScript::onFirstFrame() { once = true; }

void Kelda_WaterScript::onCollision(const engine::Collision& collision) {
  const engine::SceneObject* vehicle = collision.object.get();
  if (!vehicle || !once || !sinks(*vehicle)) return;
  sink(*vehicle);
}

void Kelda_WaterScript::onPhysicsStep() {
  if (!once) return;
  common::MissionManager* mission = common::MissionManager::current();
  const engine::SceneObject* player = mission ? mission->activePlayerObject() : nullptr;
  if (player && sinks(*player) && ridesOnTop(*player)) sink(*player);
}

bool Kelda_WaterScript::ridesOnTop(const engine::SceneObject& vehicle) const {
  const auto* box = object().get<engine::BoxCollider>();
  if (!box) return false;
  // The zones are boxes without rotation.
  const engine::vec3 scale = object().lossyScale();
  const engine::vec3 centre = object().position() + box->center * scale;
  const engine::vec3 half = box->size * glm::abs(scale) * 0.5f;
  const engine::vec3 at = vehicle.position();
  const float top = centre.y + half.y;
  return std::abs(at.x - centre.x) <= half.x && std::abs(at.z - centre.z) <= half.z && at.y <= top + kRideHeight &&
         at.y >= centre.y - half.y;
}

void Kelda_WaterScript::sink(const engine::SceneObject& vehicle) {
  once = false;
  b = combat::placeCopy(world(), blast, vehicle.position(), vehicle.rotation());
  invoke("DestroyBlast", kLoseAfter);
}

void Kelda_WaterScript::DestroyBlast() {
  if (common::MissionManager* mission = common::MissionManager::current()) mission->GameLoseDelay();
  if (b) world().destroy(*b);
}

}  // namespace kelda
