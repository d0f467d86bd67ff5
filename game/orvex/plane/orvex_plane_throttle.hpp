#pragma once
// The plane's throttle lever, on the plane. The "Throttle" axis (THR + and
// THR - on screen, Page Up and Page Down) and the pad's triggers (right opens,
// left closes) move the lever between 0 and 1 at `rate` a second; while the
// plane is the game's player the lever's value goes to the flight
// controller's PlaneForward every frame. A plane that is not the player has
// its lever closed, so it never flies off again with the throttle it was
// left with.

#include "engine/core/component.hpp"

namespace orvex {

class Orvex_PlaneController;

class Orvex_PlaneThrottle : public engine::Behaviour {
 public:
  float rate = 0.6f;   // lever travel per second at full deflection
  float lever = 0;     // 0 closed, 1 open

  void onFrame() override;

 private:
  bool piloted() const;
};

}  // namespace orvex
