#pragma once
// Vont's walking robot: the shared robot weapons and shooting mode
// (game/common/player) with Vont's own shooting camera and buttons.
//
// Walking: the joystick moves and turns the robot, the robot camera follows it.
// Shooting mode: the camera sits on the robot's shoulder (a child of the
// shoulder point, settling back onto it after each jolt), horizontal swipes turn
// the robot, vertical swipes tilt its upper body, and the fire buttons show (the
// shooting level has no missiles). In free roam the fire buttons are always
// there. The weapons run on the physics steps, in both modes.

#include "game/common/player/robot_player_controller.hpp"

namespace vont {

class Vont_GameManager;

class Vont_PlayerController : public common::RobotPlayerController {
 public:
  float maxOrbitY = 80;
  float minOrbitY = -20;
  // Aim turn at a full push of the right stick ("Joystick Look X/Y"; the look keys give 0.65).
  static constexpr float kLookDegreesPerSecond = 110;
  float lerpSmoothing = 0.2f;
  float touchSmoothing = 0.02f;
  float tempX = 0, tempY = 0;
  float orbitX = 0, orbitY = 0;
  ObjectRef touchPannal;

  void onFirstFrame() override;
  void onPhysicsStep() override;

  void CheckShootingStatus();
  void TouchSwipes();

 protected:
  void enteredShootingMode() override;
  void leftShootingMode() override;

 private:
  void setFireButtons(bool fire, bool missileToo);
};

}  // namespace vont
