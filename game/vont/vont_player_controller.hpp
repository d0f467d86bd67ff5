#pragma once
// The walking robot's weapons and shooting mode. It sits beside the character
// kit's third-person character and user control, which move the robot.
//
// Walking: the joystick moves and turns the robot, the robot camera follows it.
// Shooting mode (toggled by the shooting-mode button through the manager's
// GroundShootingMode): the camera sits on the robot's shoulder, horizontal swipes
// turn the robot, vertical swipes tilt its upper body, and the crosshair, the gun
// and the fire buttons show. Firing works in both: "FireBullets" held plays the
// bullet stream, "FireMissile" launches a missile, each behind its cool-down.
//
// The cool-downs follow the game's rate rule: act when the clock passes
// next + rate, then next = clock + rate, so actions come every 2 x rate.

#include "engine/audio/sound_clip.hpp"
#include "engine/core/component.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/data/codec.hpp"
#include "engine/fx/particle_effect.hpp"

namespace engine {
class Animator;
class AudioSource;
}  // namespace engine

namespace kits {
class ThirdPersonUserControl;
}

namespace vont {

class Vont_GameManager;

class Vont_PlayerController : public engine::Behaviour {
 public:
  using ObjectRef = engine::Ref<engine::SceneObject>;

  ObjectRef mainCam;
  ObjectRef bulletSpawnPoint;
  ObjectRef gunMesh;
  engine::TemplateRef missile;
  engine::Ref<engine::ParticleEffect> muzzle;
  engine::Ref<engine::ParticleEffect> bullets;
  float maxOrbitY = 80;
  float minOrbitY = -20;
  float lerpSmoothing = 0.2f;
  float touchSmoothing = 0.02f;
  float tempX = 0, tempY = 0;
  float orbitX = 0, orbitY = 0;
  engine::vec3 uperBodyRotation{0};
  engine::vec3 uperArmRotation{0};
  ObjectRef playerUperBody, playerUperArm;
  ObjectRef dummyUperRotation;  // child 0 the normal camera point, child 1 the shoulder point
  ObjectRef shoulderCam;
  ObjectRef crossHair;
  ObjectRef fireButton, missileButton;
  ObjectRef touchPannal;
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

  void onFirstFrame() override;
  void onPhysicsStep() override;
  void onLateFrame() override;

  void CheckShootingStatus();
  void ActivateShootingMode();
  void DeActiveShootingMode();
  void TouchSwipes();
  void LeftFoot();
  void RightFoot();

 private:
  void enterShootingMode(Vont_GameManager* manager);
  void leaveShootingMode(Vont_GameManager* manager);
  void fireBullets();
  void fireMissile(double now);
  void playShotSound(double now);
  void setAiming(bool on);
  void setFireButtons(bool fire, bool missileToo);

  engine::Ref<engine::Animator> anim_;
  engine::Ref<engine::AudioSource> audio_;
};

}  // namespace vont
