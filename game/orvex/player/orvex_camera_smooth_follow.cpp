/*
 * Moves a camera rig after its target once per physics step. Activation may replace the rig's
 * distance, height and damping with the target's own record; each step then eases the position,
 * turns the rig, and last of all checks for an obstacle, which overrides the eased position.
 */
#include "game/orvex/player/orvex_camera_smooth_follow.hpp"

#include <algorithm>

#include "engine/core/world.hpp"
#include "engine/data/registry.hpp"
#include "engine/physics/physics_world.hpp"
#include "game/orvex/orvex_cam_stats.hpp"

namespace orvex {

ENGINE_REGISTER(Orvex_CameraSmoothFollow, engine::Behaviour, "Orvex_CameraSmoothFollow") {
  using F = Orvex_CameraSmoothFollow;
  type.field("target", &F::target)
      .field("distance", &F::distance)
      .field("height", &F::height)
      .field("damping", &F::damping)
      .field("smoothRotation", &F::smoothRotation)
      .field("followBehind", &F::followBehind)
      .field("rotationDamping", &F::rotationDamping)
      .field("followStats", &F::followStats);
}

namespace {

constexpr uint32_t kDefaultLayer = 1;

}  // namespace

void Orvex_CameraSmoothFollow::onActivate() {
  followStats = target ? target->get<Orvex_CamStats>() : nullptr;
  if (!followStats) return;
  distance = followStats->distance;
  height = followStats->height;
  damping = followStats->heightDamping;
}

void Orvex_CameraSmoothFollow::onPhysicsStep() {
  engine::SceneObject* t = target.get();
  if (!t) return;
  engine::SceneObject& cam = object();
  const float dt = world().time.stepDelta();
  const engine::vec3 wanted = t->transformPoint(engine::vec3(0, height, followBehind ? -distance : distance));
  // Moves a fraction of the remaining gap: with a 0.02 s step and damping 5 that is 0.1 of it. The
  // clamp stops a long step or large damping from overshooting.
  cam.setPosition(glm::mix(cam.position(), wanted, std::clamp(dt * damping, 0.0f, 1.0f)));

  const engine::vec3 look = t->position() - cam.position();
  // With the rig on the target there is no direction to look in, so the old rotation stays.
  if (glm::length(look) > 1e-5f) {
    const engine::quat facing = engine::lookRotation(look, t->up());
    if (smoothRotation)
      cam.setRotation(glm::slerp(cam.rotation(), facing, std::clamp(dt * rotationDamping, 0.0f, 1.0f)));
    else
      cam.setRotation(facing);
  }

  engine::RaycastHit hit;
  if (engine::physicsOf(world()).linecast(t->position(), wanted, &hit, kDefaultLayer)) cam.setPosition(hit.point);
}

}  // namespace orvex
