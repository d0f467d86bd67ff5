#pragma once
// The Orvex walking robot's own layer over the third-person character kit: a
// shooting mode that swaps the follow camera for the aim camera, a cross-hair
// on whatever the camera looks at, the gun's stream with its shot sound and
// camera shake, and the upper body turning with the aim.
//
// Walking: the joystick moves and turns the robot, the rig's smooth-follow
// camera trails it. Shooting mode ("ShootingMode" or the mode button): the rig
// jumps to the aim point camTargetObject[1] and its look controller turns it
// (by the walking keys and joystick too, while the robot stands), and the
// touch panel, cross-hair, fire button and gun show; the robot faces where the rig looks. "FireBullets" held
// fires in either mode; the shot sound and a shake of the rig come on the
// games' rate rule (every 2 x fireRateSound: 0.0, 0.4, 0.8 s of held fire).
//
// A robot that stops being the player (deactivated) leaves shooting mode at
// once: the look controller goes off and gives the pointer back, the aiming
// controls hide and a held fire is released. Which camera follows next is the
// manager's choice, so the smooth-follow camera is left as it is.

#include <vector>

#include "engine/audio/sound_clip.hpp"
#include "engine/core/component.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/fx/particle_effect.hpp"
#include "engine/physics/collision.hpp"
#include "engine/render/asset_path.hpp"

namespace engine {
class Animator;
class AudioSource;
class CapsuleCollider;
class Rigidbody;
}  // namespace engine

namespace kits {
class ThirdPersonCharacter;
class ThirdPersonUserControl;
}  // namespace kits

namespace orvex {

class Orvex_PlayerController : public engine::Behaviour {
 public:
  using ObjectRef = engine::Ref<engine::SceneObject>;

  // An aim point further off the camera's line than this fires straight ahead.
  static constexpr float kWidestAim = 80;
  // What a shot does to the rig: seconds and radius of the shake.
  static constexpr float kShotShakeTime = 0.1f;
  static constexpr float kShotShakeAmount = 0.01f;
  static constexpr float kAimRange = 10000;

  ObjectRef mainCam;          // the camera rig; the camera is its child 0's child 0
  ObjectRef touchPannal;      // the aiming touch panel
  ObjectRef crossHair;        // a UI image at the centre of a screen-wide canvas
  ObjectRef gunMesh;
  ObjectRef bulletGunPoint;   // the muzzle
  ObjectRef fireButton;       // the on-screen "FireBullets" button
  ObjectRef fireModeBtn;      // the shooting-mode button (an image)
  engine::Picture overRideSprite;  // the mode button's picture while the mode is on
  ObjectRef playerUperBody;   // the upper body bone
  ObjectRef dumyUperRotation; // carries the aim pitch
  std::vector<ObjectRef> camTargetObject;  // element 1: the aim camera's point
  engine::vec3 uperBodyRotation{0};
  engine::Ref<engine::ParticleEffect> bullets;  // the gun stream; carries the shot sound
  float fireRate = 5;         // particles a second
  float fireRateSound = 0.2f; // seconds: the shot beat's term
  float camShakeBackSpeed = 0;
  engine::SoundClipRef leftFootStep, rightFootStep;
  bool shootingMode = false;
  bool groundShooting = false;
  engine::Ref<engine::Animator> anime;  // "Shoot" and "Aim"
  engine::RaycastHit hit;               // the last aim ray's hit
  int layerMask = 513;                  // the default layer and layer 9
  float nextFireTimeSound = 0;
  engine::Ref<engine::AudioSource> myAudio;  // footsteps
  // Taken on the first frame for the scene's sake.
  engine::Ref<kits::ThirdPersonCharacter> character;
  engine::Ref<engine::Rigidbody> rb;
  engine::Ref<engine::CapsuleCollider> capsuleCollider;

  // Turns shooting mode on, or off when it is on.
  void GroundShootingMode();
  void LeftFoot();
  void RightFoot();

  void onFirstFrame() override;
  void onFrame() override;
  void onPhysicsStep() override;
  void onLateFrame() override;
  void onDeactivate() override;

 private:
  void fire();
  void shotBeat();
  void pullCameraBack();
  void faceTheAim();
  void aimAtWhatTheCameraSees();
  void enterShootingMode();
  // Everything shooting mode put up comes down; `followAgain` gives the rig
  // back to its smooth-follow camera.
  void leaveShootingMode(bool followAgain);
  void stopFiring();
  void placeCrossHair(engine::SceneObject& camera, engine::vec3 point);
  kits::ThirdPersonUserControl* userControl() const;
  engine::SceneObject* aimPoint() const;
};

}  // namespace orvex
