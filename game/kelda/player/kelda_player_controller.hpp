#pragma once
// Kelda's walking robot: the shared robot weapons and shooting mode
// (game/common/player) with Kelda's aim camera. The weapons run every frame; a
// missile jolts the main camera by 0.05 for 0.2 s, each shot sound by 0.025
// for 0.1 s.
//
// Shooting mode: the main camera jumps to the shoulder point and the mouse
// look aims it; every frame it is pulled back toward the shoulder point (which
// settles each jolt), the robot turns to the camera's heading and the upper-body
// pivot takes the camera's pitch. The walking keys aim then (A D turn, W S tilt,
// through the look controller) and the robot stands. A swipe hint shows for the
// first 4 s, and the fire and missile buttons show. Leaving gives the smooth
// follow and the walk back.

#include "game/common/player/robot_player_controller.hpp"

namespace kelda {

class Kelda_PlayerController : public common::RobotPlayerController {
 public:
  static constexpr float kSwipeHintSeconds = 4;
  static constexpr float kMissileShakeTimer = 0.2f, kMissileShakeAmount = 0.05f;
  static constexpr float kShotShakeTimer = 0.1f, kShotShakeAmount = 0.025f;

  ObjectRef normalCam;
  ObjectRef handSwipeImg;

  Kelda_PlayerController() { camShakeBackSpeed = 10; }

  void onFirstFrame() override;
  void onFrame() override;

  void CheckShootingStatus();
  void HandSwipe();

 protected:
  void enteredShootingMode() override;
  void leftShootingMode() override;
  void missileLaunched() override;
  void shotSounded() override;

 private:
  void followAim();
};

}  // namespace kelda
