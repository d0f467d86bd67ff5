#pragma once
// The plane's player input: "Horizontal" rolls, "Vertical" pitches (positive
// pushes the nose down), "Yaw" yaws, "Throttle" above zero opens and below
// zero closes the throttle (held keys "Sprint" and "Crouch" do the same), and
// "Handbrake" is the air brake. Its enabled flag is the plane's input on/off:
// disabled, it leaves the controls centred and the throttle where it was.

#include "engine/core/component.hpp"

namespace kits {

class AeroplaneController;

class AeroplaneUserControl4Axis : public engine::Behaviour {
 public:
  float throttleSpeed = 0.6f;  // throttle units a second at full input

  void onFrame() override;
  void onDeactivate() override;

 private:
  float target_ = -1;  // the throttle being asked for; -1 before the first frame
};

}  // namespace kits
