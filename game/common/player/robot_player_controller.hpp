#pragma once
// What the walking robot's controllers of the mission games share: the weapons
// and the shooting-mode toggle. It sits on the robot beside the character
// kit's third-person character and user control, which move the robot.
//
// Weapons: while "FireBullets" is held the bullet stream and the muzzle flash
// play ("Shoot" on) and a shot sound comes on its beat; a press of
// "FireMissile" launches a missile from bulletSpawnPoint on its beat. The
// beats follow the games' rate rule: act when the clock passes next + rate,
// then next = clock + rate, so actions come every 2 x rate.
//
// Shooting mode (the shooting-mode button toggles it through the manager): the
// aiming layer and "Aim" are on, the joystick no longer turns the robot, the
// camera leaves its smooth follow for the shoulder, and the gun and crosshair
// show. Leaving it gives all that back, releases the fire buttons and hides
// them. Each game says where the camera goes and which buttons it shows.

#include "engine/anim/animator.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/audio/sound_clip.hpp"
#include "engine/core/component.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/data/codec.hpp"
#include "engine/fx/particle_effect.hpp"
#include "kits/character/third_person_user_control.hpp"

namespace common {

class RobotPlayerController : public engine::Behaviour {
 public:
  using ObjectRef = engine::Ref<engine::SceneObject>;

  // The level in which the robot first meets enemies it shoots: playing it shows
  // the shooting-mode button from then on, in every robot game.
  static constexpr int kShootingLevel = 6;

  ObjectRef mainCam;
  ObjectRef bulletSpawnPoint;
  ObjectRef gunMesh;
  engine::TemplateRef missile;
  engine::Ref<engine::ParticleEffect> muzzle;
  engine::Ref<engine::ParticleEffect> bullets;  // its object carries the shot sound source
  engine::vec3 uperBodyRotation{0};
  engine::vec3 uperArmRotation{0};
  ObjectRef playerUperBody, playerUperArm;
  ObjectRef dummyUperRotation;  // child 0 the normal camera point, child 1 the shoulder point
  ObjectRef shoulderCam;
  ObjectRef crossHair;
  ObjectRef fireButton, missileButton;
  ObjectRef shootingModeBtn;
  engine::Ref<kits::ThirdPersonUserControl> tpu;
  float missileRate = 2;
  float fireRateSound = 0.2f;
  float camShakeBackSpeed = 0;
  float nextFireTime = 0, nextFireTimeSound = 0;
  bool shootingMode = false;
  bool groundShooting = false;
  bool shootingFlipFlop = true;
  engine::SoundClipRef leftFootStep, rightFootStep;
  // The robot's animation controller and footstep source, taken on the first frame.
  engine::Ref<engine::Animator> anime;
  engine::Ref<engine::AudioSource> myAudio;

  void onFirstFrame() override;
  void onLateFrame() override;

  // Enters shooting mode, or leaves it when it is on.
  void ActivateShootingMode();
  // Ends the aiming pose only; the next toggle still leaves the mode.
  void DeActiveShootingMode();
  void LeftFoot();
  void RightFoot();

 protected:
  RobotPlayerController() = default;
  RobotPlayerController(const RobotPlayerController&) = default;

  // Bullet stream, missile and shot sound, in this order, on the clock `now`.
  void fireWeapons(double now);
  // Stores "ShootingStatus" = 1 in the shooting level; the shooting-mode button
  // shows exactly when it is set.
  void showShootingModeButton(int levelno);
  void show(const ObjectRef& o, bool on) const;

  // The game's steps of entering and leaving, after the shared ones.
  virtual void enteredShootingMode() = 0;
  virtual void leftShootingMode() = 0;
  // A missile has left; the shot sound has played.
  virtual void missileLaunched() {}
  virtual void shotSounded() {}

 private:
  void enterShootingMode();
  void leaveShootingMode();
  void setAiming(bool on);
  void fireBullets();
  void fireMissile(double now);
  void playShotSound(double now);
};

// a + (b - a) * t with t held to [0, 1].
float lerpClamped(float a, float b, float t);

}  // namespace common
