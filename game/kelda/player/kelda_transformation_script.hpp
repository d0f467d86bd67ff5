#pragma once
// Kelda's transformation figure: when one of its clips ends it hands back to
// the manager, in the level scene only: 0.5 s after a car clip, and after a bike
// clip 0.5 s when the robot turned into a vehicle, 4 s when a vehicle turned
// into the robot.

#include "game/common/player/transformation_script.hpp"

namespace kelda {

class Kelda_TransformationScript : public common::TransformationScript {
 public:
  static constexpr float kToVehicleDelay = 0.5f;
  static constexpr float kToRobotDelay = 4.0f;

 protected:
  float carHandOverDelay() const override { return kToVehicleDelay; }
  float bikeHandOverDelay() const override;
  bool handOver() override;
};

}  // namespace kelda
