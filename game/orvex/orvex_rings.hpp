#pragma once
// A ring of a ring objective: the player's vehicle passing through it counts as
// one sub-objective. The ring leaves its objective at once (which is what the
// manager's recount looks for), plays the ring sound and goes.

#include "engine/core/component.hpp"
#include "engine/physics/collider.hpp"

namespace orvex {

class Orvex_Rings : public engine::Behaviour {
 public:
  bool callOnce = true;

  void onTriggerEnter(engine::Collider& other) override;
};

}  // namespace orvex
