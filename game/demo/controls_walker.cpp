/*
 * Moves a figure from two input axes and feeds the same stick deflection to its animator, its hum
 * and its footstep test. onFrame does the work in one pass: position, heading, horn and wave, then
 * sound. Footstep comes from outside that pass and reads the deflection kept in current_.
 */
#include "game/demo/controls_walker.hpp"

#include <algorithm>
#include <cmath>

#include "engine/anim/animator.hpp"
#include "engine/core/world.hpp"
#include "engine/data/registry.hpp"
#include "engine/input/virtual_input.hpp"

namespace demo {
namespace {
// The signed difference b - a between two headings, in -180..180 degrees.
float headingDelta(float a, float b) {
  // From 170 to -170: -340 + 540 is 200, less 180 is 20, the short way round.
  float d = std::fmod(b - a + 540.0f, 360.0f) - 180.0f;
  // fmod keeps the sign of its first argument, so b - a below -540 lands under -180: -600 gives
  // -240, and this makes it 120.
  return d < -180 ? d + 360 : d;
}
}  // namespace

ENGINE_REGISTER(ControlsWalker, engine::Behaviour, "ControlsWalker") {
  type.field("speed", &ControlsWalker::speed)
      .field("turnSpeed", &ControlsWalker::turnSpeed)
      .field("range", &ControlsWalker::range)
      .field("hornButton", &ControlsWalker::hornButton)
      .field("hum", &ControlsWalker::hum)
      .field("idlePitch", &ControlsWalker::idlePitch)
      .field("fullPitch", &ControlsWalker::fullPitch)
      .field("horn", &ControlsWalker::horn)
      .field("footstep", &ControlsWalker::footstep)
      .field("waveFade", &ControlsWalker::waveFade)
      .method("Footstep", &ControlsWalker::Footstep);
}

void ControlsWalker::onFrame() {
  auto& input = engine::VirtualInput::get();
  const float dt = world().time.deltaTime;
  engine::vec2 stick{input.axis("Horizontal"), input.axis("Vertical")};
  // Two keys held together give a length of about 1.41; the cap keeps diagonal walking no faster
  // than straight.
  const float deflection = std::min(1.0f, glm::length(stick));
  current_ = deflection;

  engine::SceneObject& self = object();
  // Also keeps normalize away from a zero vector, which has no direction.
  if (deflection > 0.01f) {
    const engine::vec3 direction = glm::normalize(engine::vec3(stick.x, 0, stick.y));
    engine::vec3 p = self.position() + direction * (speed * deflection * dt);
    p.x = std::clamp(p.x, -range, range);
    p.z = std::clamp(p.z, -range, range);
    self.setPosition(p);
    const float yaw = self.eulerAngles().y;
    const float wanted = glm::degrees(std::atan2(direction.x, direction.z));
    // At 720 degrees a second a 0.02 s frame turns at most 14.4 degrees.
    const float turn = std::clamp(headingDelta(yaw, wanted), -turnSpeed * dt, turnSpeed * dt);
    self.setRotation(engine::fromEuler({0, yaw + turn, 0}));
  }

  const bool honking = input.held(hornButton);
  if (input.pressed(hornButton) && horn) horn->play();
  wave_ = std::clamp(wave_ + (honking ? waveFade : -waveFade) * dt, 0.0f, 1.0f);
  if (auto* animator = self.get<engine::Animator>()) {
    animator->setFloat("Speed", deflection);
    // Layer 1 is the wave; an animator with a single layer has none to weight.
    if (animator->layerCount() > 1) animator->setLayerWeight(1, wave_);
  }
  if (hum) hum->pitch = idlePitch + (fullPitch - idlePitch) * deflection;
}

void ControlsWalker::Footstep(const std::string&) {
  if (horn && footstep && current_ > 0.05f) horn->playOneShot(footstep, 0.6f);
}

}  // namespace demo
