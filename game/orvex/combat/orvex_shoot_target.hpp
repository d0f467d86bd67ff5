#pragma once
// A target of a shooting objective (tagged "Enemy", a child of its objective).
// Its first hit counts it: it leaves its objective, stops being solid, asks
// the manager to count the objective again and plays the hit sound. Every hit
// hides it.

#include "engine/core/component.hpp"

namespace orvex {

class Orvex_ShootTarget : public engine::Behaviour {
 public:
  bool callOnce = true;

  void BulletHit();
};

}  // namespace orvex
