#pragma once
// On a transformation figure: plays the figure's sound 1.9 s after it first
// appears, and when one of its clips ends (animation events
// StopCarTransformation / StopBikeTransformation) hands back to the manager,
// 0.5 s later when the robot turned into a vehicle, 5 s later when a vehicle
// turned into the robot.

#include "engine/core/component.hpp"

namespace vont {

class Vont_TransformationScript : public engine::Behaviour {
 public:
  void onFirstFrame() override;
  void PlaySound();
  void StopCarTransformation();
  void StopBikeTransformation();
  void Call();

  // Seconds from a clip's end to the hand-over.
  static constexpr float kToVehicleDelay = 0.5f;
  static constexpr float kToRobotDelay = 5.0f;

 private:
  static float handOverDelay();
};

}  // namespace vont
