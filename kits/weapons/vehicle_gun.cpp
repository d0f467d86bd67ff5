#include "kits/weapons/vehicle_gun.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/core/world.hpp"
#include "engine/data/registry.hpp"
#include "engine/fx/particle_effect.hpp"
#include "engine/input/virtual_input.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "kits/weapons/hit_marker.hpp"
#include "kits/weapons/send_damage.hpp"

namespace kits {

ENGINE_REGISTER(VehicleGun, engine::Behaviour, "VehicleGun") {
  type.field("fireButton", &VehicleGun::fireButton)
      .field("damage", &VehicleGun::damage)
      .field("fireInterval", &VehicleGun::fireInterval)
      .field("range", &VehicleGun::range)
      .field("flashTime", &VehicleGun::flashTime)
      .field("muzzle", &VehicleGun::muzzle)
      .field("flash", &VehicleGun::flash)
      .field("tracer", &VehicleGun::tracer)
      .field("shotSound", &VehicleGun::shotSound)
      .method("fire", &VehicleGun::fire);
}

void VehicleGun::onFirstFrame() { hideEffects(); }

void VehicleGun::onFrame() {
  const double now = world().time.time;
  if (hideAt_ >= 0 && now >= hideAt_) hideEffects();
  if (!engine::VirtualInput::get().held(fireButton) || now + engine::kDueTolerance < nextShot_) return;
  nextShot_ = now + fireInterval;
  fire();
}

void VehicleGun::onDeactivate() { hideEffects(); }

const engine::SceneObject& VehicleGun::vehicle() const {
  auto* body = object().getInParent<engine::Rigidbody>();
  return body ? body->object() : object();
}

engine::SceneObject* VehicleGun::fire() {
  ++shots_;
  engine::SceneObject& from = muzzleObject();
  const engine::vec3 origin = from.position();
  const engine::vec3 direction = from.forward();
  engine::SceneObject* struck = nullptr;
  engine::vec3 end = origin + direction * range;
  if (auto* physics = world().findSystem<engine::PhysicsWorld>()) {
    const engine::SceneObject& own = vehicle();
    for (const engine::RaycastHit& hit : physics->raycastAll(origin, direction, range, engine::kDefaultRaycastLayers,
                                                             engine::QueryTriggers::ignore)) {
      engine::SceneObject* o = hit.object.get();
      if (!o || o == &own || o->isChildOf(own)) continue;
      struck = o;
      end = hit.point;
      break;
    }
  }
  if (struck && sendDamage(*struck, damage)) reportHit(world(), false);
  showEffects(origin, end);
  if (auto* source = object().get<engine::AudioSource>(); source && shotSound) source->playOneShot(shotSound);
  return struck;
}

void VehicleGun::showEffects(engine::vec3 from, engine::vec3 to) {
  hideAt_ = world().time.time + flashTime;
  if (flash) {
    flash->setActive(true);
    if (auto* fx = flash->get<engine::ParticleEffect>()) fx->play();
  }
  if (tracer) {
    const float length = glm::length(to - from);
    tracer->setActive(true);
    tracer->setPositionAndRotation((from + to) * 0.5f, muzzleObject().rotation());
    engine::vec3 scale = tracer->localScale();
    tracer->setLocalScale(engine::vec3(scale.x, scale.y, length));
  }
}

void VehicleGun::hideEffects() {
  hideAt_ = -1;
  if (flash) flash->setActive(false);
  if (tracer) tracer->setActive(false);
}

}  // namespace kits
