#pragma once
// How the follow cameras trail a camera target (a vehicle, a robot's camera
// point): distance behind, height above, and the dampings.

#include "engine/core/component.hpp"

namespace orvex {

class Orvex_CamStats : public engine::Behaviour {
 public:
  float distance = 0;
  float height = 0;
  float rotationDamping = 0;  // carried with the record; no camera reads it
  float heightDamping = 0;    // the chase camera's position damping
};

}  // namespace orvex
