/*
 * Trails the target from behind, easing only the turn and the height. It keeps no state of its
 * own: the camera's present yaw and height are the starting point for the next step, so anything
 * else that moves the camera feeds into the follow. There is no jump on the first frame; the
 * camera eases in from wherever it stands.
 */
#include "kits/camera/smooth_follow.hpp"

#include "engine/core/world.hpp"
#include "engine/data/registry.hpp"
#include "kits/common/active_player.hpp"
#include "kits/common/follow_math.hpp"

namespace kits {

void SmoothFollow::onLateFrame() {
  // With no target of its own it follows the running game's player.
  if (!target) target = findActivePlayer(world());
  engine::SceneObject* t = target.get();
  if (!t) return;
  const float dt = world().time.deltaTime;
  engine::SceneObject& cam = object();
  const float wantedYaw = t->eulerAngles().y;
  const float wantedHeight = t->position().y + height;
  const float yaw = engine::lerpAngle(cam.eulerAngles().y, wantedYaw, easeFactor(rotationDamping, dt));
  const float y = glm::mix(cam.position().y, wantedHeight, easeFactor(heightDamping, dt));
  // The offset is horizontal and not eased, so the camera stays exactly `distance` away on the
  // ground plane at any speed. The y this yields is replaced below by the eased height.
  engine::vec3 pos = t->position() - glm::angleAxis(glm::radians(yaw), engine::kUp) * engine::kForward * distance;
  pos.y = y;
  cam.setPosition(pos);
  cam.lookAt(t->position() + engine::vec3(0, lookHeight, 0));
}

ENGINE_REGISTER(SmoothFollow, engine::Behaviour, "SmoothFollow") {
  type.field("target", &SmoothFollow::target)
      .field("distance", &SmoothFollow::distance)
      .field("height", &SmoothFollow::height)
      .field("heightDamping", &SmoothFollow::heightDamping)
      .field("rotationDamping", &SmoothFollow::rotationDamping)
      .field("lookHeight", &SmoothFollow::lookHeight);
}

}  // namespace kits
