#pragma once
// A hazard the player must not touch: the first time a body tagged "Player"
// runs into it, a blast is placed where that body is and, 2 s later ("Delay"),
// the level is lost.

#include "engine/core/component.hpp"
#include "engine/data/codec.hpp"

namespace orvex {

class Orvex_DestroyPlayer : public engine::Behaviour {
 public:
  static constexpr float kLoseAfter = 2;

  engine::TemplateRef blast;
  bool callOnce = true;

  void onCollision(const engine::Collision& collision) override;
  void Delay();
};

}  // namespace orvex
