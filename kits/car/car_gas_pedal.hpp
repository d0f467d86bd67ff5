#pragma once
// The on-screen gas pedal: press and release drive setGas of the car that the
// scene's CarCamera follows.

#include "engine/core/component.hpp"

namespace kits {

class CarController;

class CarGasPedal : public engine::Behaviour {
 public:
  void press();
  void release();
  bool held() const { return held_; }

  void onDeactivate() override;

 private:
  CarController* car() const;
  bool held_ = false;
};

}  // namespace kits
