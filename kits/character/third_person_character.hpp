#pragma once
// A walking character on a capsule: a Rigidbody with frozen rotation and a
// CapsuleCollider on its object. move() takes a world-space direction (length
// up to 1: walk below 0.5, run above), turns the character towards it and
// sets its ground speed; a ray checks the ground; jump leaves the ground when
// standing on it. The Animator below it (if any) gets "Forward", "Turn",
// "OnGround" (bools and floats) and "Jump" (the vertical speed in the air).
// Without a Rigidbody and a CapsuleCollider: one error when created, inert.

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"

namespace engine {
class Rigidbody;
class CapsuleCollider;
class Animator;
}  // namespace engine

namespace kits {

class ThirdPersonCharacter : public engine::Behaviour {
 public:
  float walkSpeed = 2.2f;       // m/s at move length 0.5
  float runSpeed = 6;           // m/s at move length 1
  float movingTurnSpeed = 360;  // degrees a second
  float stationaryTurnSpeed = 180;
  float jumpPower = 6;          // m/s upwards
  float gravityMultiplier = 2;  // extra gravity in the air, for a snappy fall
  float groundCheckDistance = 0.25f;
  float acceleration = 25;      // m/s^2 on the ground
  float airControl = 0.3f;      // fraction of the ground acceleration in the air
  float crouchSpeedFactor = 0.5f;

  void move(engine::vec3 move, bool crouch, bool jump);

  bool onGround() const { return grounded_; }
  float forwardAmount() const { return forward_; }
  float turnAmount() const { return turn_; }
  bool crouching() const { return crouching_; }
  bool inert() const { return inert_; }

  void onCreate() override;
  void onPhysicsStep() override;

 private:
  void checkGround();
  void updateAnimator();

  engine::Ref<engine::Rigidbody> body_;
  engine::Ref<engine::CapsuleCollider> capsule_;
  engine::Ref<engine::Animator> animator_;
  bool inert_ = false;
  bool grounded_ = false;
  bool crouching_ = false;
  bool jumpRequest_ = false;
  float jumpCooldown_ = 0;
  engine::vec3 move_{0};
  engine::vec3 groundNormal_{0, 1, 0};
  float forward_ = 0, turn_ = 0;
};

}  // namespace kits
