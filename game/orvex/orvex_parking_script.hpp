#pragma once
// A parking spot: the player's vehicle entering it ends the objective two
// seconds later, whether or not it stays. A plane parking there also shows the
// parked dummy plane.

#include "engine/core/component.hpp"
#include "engine/physics/collider.hpp"

namespace orvex {

class Orvex_ParkingScript : public engine::Behaviour {
 public:
  bool callOnce = true;

  void onTriggerEnter(engine::Collider& other) override;
  void InvokeDelay();
};

}  // namespace orvex
