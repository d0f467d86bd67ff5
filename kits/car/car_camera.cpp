/*
 * Works out each late frame where a chase camera should stand, then eases the rig there. The car's
 * speed drives the reverse swing, the look-ahead and the field of view; a target without a
 * CarController is followed as if it stood still. snap clears the remembered state, so the next
 * onLateFrame places the rig directly instead of easing, and setCar uses this whenever the target
 * changes through it.
 */
#include "kits/car/car_camera.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/world.hpp"
#include "engine/data/registry.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/render/camera.hpp"
#include "kits/car/car_controller.hpp"
#include "kits/common/active_player.hpp"
#include "kits/common/follow_math.hpp"

namespace kits {

namespace {
float headingOf(engine::vec3 v) { return glm::degrees(std::atan2(v.x, v.z)); }
}  // namespace

void CarCamera::setCar() {
  target = findActivePlayer(world());
  snap();
}

void CarCamera::snap() {
  placed_ = false;
  fastReverse_ = 0;
  swung_ = false;
}

void CarCamera::onFirstFrame() { snap(); }

void CarCamera::onLateFrame() {
  // With no car of its own the rig follows whatever the running game drives.
  if (!target) setCar();
  engine::SceneObject* t = target.get();
  if (!t) return;
  const float dt = world().time.deltaTime;
  const CarController* car = t->getInChildren<CarController>(true);
  const float kmh = car ? car->speed() : 0;
  // Behind the car's heading, also while it backs up: a player lining up on a
  // spot keeps the picture the keys steer by. Only a sustained fast reverse
  // swings the camera round to show where the car goes.
  fastReverse_ = kmh < -reverseSwingSpeed ? fastReverse_ + dt : 0;
  if (fastReverse_ >= reverseSwingDelay) swung_ = true;
  // The gap between the two limits prevents flicker: with the default 25 km/h the swing ends only
  // above -12.5 km/h, and between the two the current side is kept.
  if (kmh > -0.5f * reverseSwingSpeed) swung_ = false;
  engine::vec3 ahead = t->forward();
  ahead.y = 0;
  // A car pointing straight up or down has no heading on the ground, so a fixed direction stands
  // in.
  if (glm::length(ahead) < 1e-3f) ahead = engine::kForward;
  float wanted = headingOf(ahead);
  if (swung_) wanted += 180;
  if (!placed_) yaw_ = wanted;
  yaw_ = engine::lerpAngle(yaw_, wanted, easeFactor(rotationDamping, dt));
  const engine::quat turn = glm::angleAxis(glm::radians(yaw_), engine::kUp);
  const engine::vec3 back = turn * engine::vec3(0, 0, -1);
  // Grows with speed up to 100 km/h: at 50 km/h the default aims 2 m ahead. It follows the
  // camera's turn, so after a swing it leads along the reverse.
  const float lead = lookAhead * std::clamp(std::abs(kmh) / 100.0f, 0.0f, 1.0f);
  const engine::vec3 focus = t->position() + engine::vec3(0, lookHeight, 0) + turn * engine::kForward * lead;
  engine::vec3 wantedPos = t->position() + back * distance + engine::vec3(0, height, 0);
  // Keep a wall or a building between car and camera from hiding the car.
  if (auto* physics = world().findSystem<engine::PhysicsWorld>()) {
    const engine::vec3 from = t->position() + engine::vec3(0, lookHeight, 0);
    engine::RaycastHit hit;
    const engine::vec3 dir = wantedPos - from;
    // The length check below guards the division that normalises dir.
    const float length = glm::length(dir);
    if (length > 0.01f && physics->raycast(from, dir / length, &hit, length, engine::kDefaultRaycastLayers,
                                           engine::QueryTriggers::ignore)) {
      // A hit on the target's own body is ignored, or the camera would be pulled into the car. Any
      // other hit moves the wanted position in front of it, by collisionRadius, but no nearer than
      // 0.5 m to the point above the car.
      if (hit.rigidbody.get() != t->getInParent<engine::Rigidbody>())
        wantedPos = from + dir / length * std::max(0.5f, hit.distance - collisionRadius);
    }
  }
  engine::SceneObject& rig = object();
  const engine::vec3 pos = placed_ ? glm::mix(rig.position(), wantedPos, easeFactor(followDamping, dt)) : wantedPos;
  rig.setPosition(pos);
  rig.lookAt(focus);
  placed_ = true;
  // Wider at speed and with nitrous.
  if (auto* cam = rig.getInChildren<engine::Camera>()) {
    // Nitrous raises speedValue from 3000 to 4000, which takes power from 0 to 1.
    const float power = car ? std::clamp((car->speedValue - 3000.0f) / 1000.0f, 0.0f, 1.0f) : 0;
    const float speedPart = std::clamp(std::abs(kmh) / std::max(1.0f, fovSpeed), 0.0f, 1.0f);
    // With the defaults, 160 km/h alone gives 50 + 20 * 0.7 = 64 degrees. With nitrous the sum is
    // 1.3, clamped to 1, which gives the full 70.
    const float fov = minFov + (maxFov - minFov) * std::clamp(0.7f * speedPart + 0.3f * power + 0.3f * speedPart * power, 0.0f, 1.0f);
    // Eased even right after a snap, unlike the position.
    cam->fieldOfView = glm::mix(cam->fieldOfView, fov, easeFactor(3, dt));
  }
}

ENGINE_REGISTER(CarCamera, engine::Behaviour, "CarCamera") {
  type.field("target", &CarCamera::target)
      .field("distance", &CarCamera::distance)
      .field("height", &CarCamera::height)
      .field("lookAhead", &CarCamera::lookAhead)
      .field("lookHeight", &CarCamera::lookHeight)
      .field("followDamping", &CarCamera::followDamping)
      .field("rotationDamping", &CarCamera::rotationDamping)
      .field("minFov", &CarCamera::minFov)
      .field("maxFov", &CarCamera::maxFov)
      .field("fovSpeed", &CarCamera::fovSpeed)
      .field("collisionRadius", &CarCamera::collisionRadius)
      .field("reverseSwingSpeed", &CarCamera::reverseSwingSpeed)
      .field("reverseSwingDelay", &CarCamera::reverseSwingDelay)
      .method("setCar", &CarCamera::setCar)
      .method("snap", &CarCamera::snap);
}

}  // namespace kits
