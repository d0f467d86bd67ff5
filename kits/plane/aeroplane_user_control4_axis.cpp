#include "kits/plane/aeroplane_user_control4_axis.hpp"

#include <algorithm>

#include "engine/core/world.hpp"
#include "engine/data/registry.hpp"
#include "engine/input/virtual_input.hpp"
#include "kits/plane/aeroplane_controller.hpp"

namespace kits {

void AeroplaneUserControl4Axis::onFrame() {
  auto* plane = object().getInParent<AeroplaneController>();
  if (!plane) return;
  auto& in = engine::VirtualInput::get();
  if (target_ < 0) target_ = plane->throttle;
  float change = in.axis("Throttle") + in.axis("Xbox R Trigger") - in.axis("Xbox L Trigger");
  if (in.held("Sprint")) change += 1;
  if (in.held("Crouch")) change -= 1;
  target_ = std::clamp(target_ + std::clamp(change, -1.0f, 1.0f) * throttleSpeed * world().time.deltaTime, 0.0f, 1.0f);
  plane->move(in.axis("Horizontal"), in.axis("Vertical"), in.axis("Yaw"), target_, in.held("Handbrake"));
}

void AeroplaneUserControl4Axis::onDeactivate() {
  if (!attached()) return;
  if (auto* plane = object().getInParent<AeroplaneController>()) plane->move(0, 0, 0, plane->throttle, false);
  target_ = -1;
}

ENGINE_REGISTER(AeroplaneUserControl4Axis, engine::Behaviour, "AeroplaneUserControl4Axis") {
  type.field("throttleSpeed", &AeroplaneUserControl4Axis::throttleSpeed);
}

}  // namespace kits
