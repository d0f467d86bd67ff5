#pragma once
// Vont's walking robot: the shared robot weapons and shooting mode
// (game/common/player) with Vont's own shooting camera and buttons.
//
// Walking: the joystick moves and turns the robot, the robot camera follows it.
// Shooting mode: the camera sits on the robot's shoulder (a child of the
// shoulder point, settling back onto it after each jolt), horizontal swipes turn
// the robot, vertical swipes tilt its upper body, and the fire buttons show (the
// shooting level has no missiles). With keys, the steering keys turn the robot
// at up to `keyTurnSpeed` and the forward/back keys tilt it at up to
// `keyTiltSpeed` (degrees a second; forward tilts the aim up, as a swipe up
// does), and the right stick and the look keys I J K L turn and tilt it too.
// Keys start slowly and build up while held (common::KeyTurnRamp), so a tap aims
// finely; a stick turns at its push times the rate at once. In free roam the
// fire buttons are always there. The weapons run on the physics steps, in both modes.

#include "game/common/look/key_turn_ramp.hpp"
#include "game/common/player/robot_player_controller.hpp"

namespace vont {

class Vont_GameManager;

class Vont_PlayerController : public common::RobotPlayerController {
 public:
  float maxOrbitY = 80;
  float minOrbitY = -20;
  float lerpSmoothing = 0.2f;
  float touchSmoothing = 0.02f;
  float keyTurnSpeed = 110;  // degrees a second, once a key is held 0.6 s
  float keyTiltSpeed = 50;
  // Aim turn and tilt at a full push of the right stick ("Joystick Look X/Y"; I J K L give 0.65).
  static constexpr float kLookDegreesPerSecond = 110;
  float tempX = 0, tempY = 0;
  float orbitX = 0, orbitY = 0;
  ObjectRef touchPannal;

  void onFirstFrame() override;
  void onPhysicsStep() override;
  void onLateFrame() override;

  void CheckShootingStatus();
  void TouchSwipes();

 protected:
  void enteredShootingMode() override;
  void leftShootingMode() override;

 private:
  void setFireButtons(bool fire, bool missileToo);
  void resetKeyRamps();

  common::KeyTurnRamp keyTurn_, keyTilt_, lookTurn_, lookTilt_;
  // The swipe axes hold a frame's drag: the frame's first physics step takes it,
  // and a frame without a step hands it on to the next one.
  int64_t swipeFrame_ = -1;  // the last frame whose drag was taken or handed on
  engine::vec2 swipeCarried_{0};
};

}  // namespace vont
