/*
 * Copies laid-out rectangles to the on-screen controls that ask for them, and moves joystick knobs
 * to follow the finger.
 */
#include "engine/ui/control_placement.hpp"

#include "engine/core/scene_object.hpp"
#include "engine/input/on_screen_joystick.hpp"
#include "engine/ui/ui_rect.hpp"

namespace engine {

bool placeOnScreenControls(const std::vector<UiNode>& nodes) {
  bool knobMoved = false;
  for (const UiNode& n : nodes) {
    for (auto& c : n.object->components()) {
      auto* control = dynamic_cast<OnScreenControl*>(c.get());
      if (!control || !control->rectFromUi) continue;
      const vec2 size = n.rect.size();
      control->rect = {n.rect.min.x, n.rect.min.y, size.x, size.y};
      auto* stick = dynamic_cast<OnScreenJoystick*>(control);
      UiRect* knob = stick && stick->knob ? stick->knob->get<UiRect>() : nullptr;
      if (!knob || n.scale <= 0) continue;
      // From screen pixels to canvas units: an offset of 60 at scale 2 becomes 30.
      const vec2 at = stick->knobOffset() / n.scale;
      // Only a real change is reported, so a resting knob does not call for another layout.
      if (knob->position != at) {
        knob->position = at;
        knobMoved = true;
      }
    }
  }
  return knobMoved;
}

}  // namespace engine
