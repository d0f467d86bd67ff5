#pragma once
// The bridge between the UI layout and the on-screen controls of engine/input:
// a control with `rectFromUi` gets the pixel rectangle its object is laid out
// in, and a joystick's `knob` element is moved to where the finger holds it.

#include <vector>

#include "engine/ui/ui_layout.hpp"

namespace engine {

// Writes the rectangles of the controls found among `nodes` and moves their
// knobs. True when a knob moved, so that a layout made before is out of date.
bool placeOnScreenControls(const std::vector<UiNode>& nodes);

}  // namespace engine
