#pragma once
// Vont's transformation figure: plays the figure's sound 1.9 s after it first
// appears, and when one of its clips ends hands back to the manager, 0.5 s
// later when the robot turned into a vehicle, 5 s later when a vehicle turned
// into the robot.

#include "game/common/player/transformation_script.hpp"

namespace vont {

class Vont_TransformationScript : public common::TransformationScript {
 public:
  void onFirstFrame() override;
  void PlaySound();

  // Seconds from a clip's end to the hand-over.
  static constexpr float kToVehicleDelay = 0.5f;
  static constexpr float kToRobotDelay = 5.0f;

 protected:
  float carHandOverDelay() const override { return handOverDelay(); }
  float bikeHandOverDelay() const override { return handOverDelay(); }
  bool handOver() override;

 private:
  static float handOverDelay();
};

}  // namespace vont
