#pragma once
// Exhaust of a car: a ParticleEffect on its object puffs smoke in proportion
// to the throttle of the CarController above it; setFlames switches on the
// flame effect (a child ParticleEffect named "Flames", if present) for nitrous.

#include "engine/core/component.hpp"

namespace kits {

class CarExhaust : public engine::Behaviour {
 public:
  float idleRate = 6;    // puffs a second at idle
  float fullRate = 40;   // at full throttle

  void setFlames(bool on);
  bool flames() const { return flames_; }

  void onFrame() override;

 private:
  bool flames_ = false;
};

}  // namespace kits
