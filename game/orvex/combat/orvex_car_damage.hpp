#pragma once
// A car to destroy (a sub-objective). At 0 health or less it dies once: it
// blows up (the blast copy is removed after 2 s), plays the wreck animation of
// its child 0 when useAnimation is set, stops being solid, leaves its
// objective, asks the manager to count again and is removed 3 s later.

#include "engine/core/component.hpp"
#include "engine/data/codec.hpp"

namespace orvex {

class Orvex_CarDamage : public engine::Behaviour {
 public:
  static constexpr float kRemoveAfter = 3;

  float health = 20;
  engine::TemplateRef blast;
  bool useAnimation = true;
  bool dead = false;

  void ReduceCarHealth(float damage);
};

}  // namespace orvex
