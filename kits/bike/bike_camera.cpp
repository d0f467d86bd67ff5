/*
 * Places the camera behind the target each late frame, from a smoothed heading and a smoothed
 * position. The heading lives in yaw_, and placed_ tells whether the rig already stands somewhere
 * worth easing from. newTarget clears placed_, so the next onLateFrame jumps to the new target
 * instead of gliding across the scene.
 */
#include "kits/bike/bike_camera.hpp"

#include <cmath>

#include "engine/core/world.hpp"
#include "engine/data/registry.hpp"
#include "kits/common/active_player.hpp"
#include "kits/common/follow_math.hpp"

namespace kits {

void BikeCamera::newTarget() {
  target = findActivePlayer(world());
  placed_ = false;
}

void BikeCamera::onLateFrame() {
  // While no player is found the search is repeated every late frame.
  if (!target) newTarget();
  engine::SceneObject* t = target.get();
  if (!t) return;
  const float dt = world().time.deltaTime;
  engine::vec3 ahead = t->forward();
  ahead.y = 0;
  // A target pointing straight up or down has no usable heading, so the last yaw is kept.
  // Otherwise 0 degrees is +z and 90 is +x.
  const float wanted = glm::length(ahead) > 1e-3f ? glm::degrees(std::atan2(ahead.x, ahead.z)) : yaw_;
  if (!placed_) yaw_ = wanted;
  yaw_ = engine::lerpAngle(yaw_, wanted, easeFactor(rotationDamping, dt));
  // The heading only: the bike's lean never tilts the view.
  const engine::quat turn = glm::angleAxis(glm::radians(yaw_), engine::kUp);
  // With the default fields and a yaw of 90 degrees, the camera belongs 4.5 m towards -x and 1.8 m
  // up.
  const engine::vec3 wantedPos = t->position() + turn * engine::vec3(0, 0, -distance) + engine::vec3(0, height, 0);
  engine::SceneObject& rig = object();
  rig.setPosition(placed_ ? glm::mix(rig.position(), wantedPos, easeFactor(followDamping, dt)) : wantedPos);
  rig.lookAt(t->position() + engine::vec3(0, lookHeight, 0));
  placed_ = true;
}

ENGINE_REGISTER(BikeCamera, engine::Behaviour, "BikeCamera") {
  type.field("target", &BikeCamera::target)
      .field("distance", &BikeCamera::distance)
      .field("height", &BikeCamera::height)
      .field("lookHeight", &BikeCamera::lookHeight)
      .field("followDamping", &BikeCamera::followDamping)
      .field("rotationDamping", &BikeCamera::rotationDamping)
      .method("newTarget", &BikeCamera::newTarget);
}

}  // namespace kits
