/*
 * Turns a stored movement request into rotation and velocity once per physics step. move() only
 * records the direction, crouch and jump; onPhysicsStep then checks the ground, rotates the body,
 * eases the horizontal velocity, settles the vertical one and feeds the animator. Direction and
 * crouch hold until the next move(), while a jump request lasts for one step.
 */
#include "kits/character/third_person_character.hpp"

#include <algorithm>
#include <cmath>

#include "engine/anim/animator.hpp"
#include "engine/core/world.hpp"
#include "engine/data/registry.hpp"
#include "engine/physics/physics_world.hpp"
#include "kits/common/required_parts.hpp"

namespace kits {

void ThirdPersonCharacter::move(engine::vec3 m, bool crouch, bool jump) {
  m.y = 0;
  const float length = glm::length(m);
  move_ = length > 1 ? m / length : m;
  crouching_ = crouch;
  // Or-ed so that a jump survives later calls with jump false until a physics step reads it;
  // several frames may pass between two steps.
  jumpRequest_ = jumpRequest_ || jump;
}

void ThirdPersonCharacter::onCreate() {
  body_ = object().get<engine::Rigidbody>();
  capsule_ = object().get<engine::CapsuleCollider>();
  animator_ = object().getInChildren<engine::Animator>(true);
  if (!body_ || !capsule_) {
    inert_ = true;
    reportMissingPart("ThirdPersonCharacter", object(),
                      !body_ ? "needs a Rigidbody on its object" : "needs a CapsuleCollider on its object");
    return;
  }
  // Contacts must not tip the capsule over; turning is left to moveRotation in the physics step.
  body_->setFreezeRotation(true);
}

void ThirdPersonCharacter::checkGround() {
  auto* physics = world().findSystem<engine::PhysicsWorld>();
  grounded_ = false;
  if (!physics) return;
  // From the capsule's centre, straight down past its bottom.
  const float half = capsule_->height * 0.5f;
  const engine::vec3 from = object().transformPoint(capsule_->center);
  for (const engine::RaycastHit& hit : physics->raycastAll(from, -engine::kUp, half + groundCheckDistance,
                                                            engine::kDefaultRaycastLayers, engine::QueryTriggers::ignore)) {
    // The ray starts inside the character's own capsule, so its own body is skipped; anything else
    // it hits counts as ground, whatever the slope.
    if (hit.rigidbody.get() == body_.get()) continue;
    grounded_ = true;
    groundNormal_ = hit.normal;
    break;
  }
  if (!grounded_) groundNormal_ = engine::kUp;
}

void ThirdPersonCharacter::onPhysicsStep() {
  if (inert_ || !body_) return;
  const float dt = world().time.fixedDeltaTime;
  jumpCooldown_ = std::max(0.0f, jumpCooldown_ - dt);
  // After a jump grounded_ stays false until the cooldown ends, because the ray reaches below the
  // feet and could still find the floor just left.
  if (jumpCooldown_ <= 0) checkGround();
  engine::SceneObject& o = object();
  // Turn towards the move, faster when moving.
  const engine::vec3 local = o.inverseTransformDirection(move_);
  const float amount = glm::length(move_);
  turn_ = amount > 0.01f ? std::atan2(local.x, local.z) : 0;
  forward_ = std::max(0.0f, local.z);
  const float turnSpeed = stationaryTurnSpeed + (movingTurnSpeed - stationaryTurnSpeed) * forward_;
  // At a step of 0.02 s the defaults allow 180 * 0.02 = 3.6 degrees when facing away from the
  // move, and 7.2 when running straight ahead.
  const float turnDegrees = std::clamp(glm::degrees(turn_), -turnSpeed * dt, turnSpeed * dt);
  if (std::abs(turnDegrees) > 1e-4f)
    body_->moveRotation(o.rotation() * glm::angleAxis(glm::radians(turnDegrees), engine::kUp));
  // Walk below half a stick, run above; crouching slows down.
  float targetSpeed = amount <= 0.5f ? walkSpeed * amount * 2 : walkSpeed + (runSpeed - walkSpeed) * (amount - 0.5f) * 2;
  // With the defaults, length 0.25 gives 1.1 m/s and 0.75 gives 2.2 + 3.8 * 0.5 = 4.1 m/s, before
  // crouching halves it.
  if (crouching_) targetSpeed *= crouchSpeedFactor;
  // Mostly along the facing, so turning round is a curve rather than a slide.
  const engine::vec3 facing = o.forward();
  // The facing share also keeps normalize off a zero vector: with no input 0.35 of the facing
  // remains, and for a move straight backwards 0.65 - 0.35 still leaves 0.3.
  const engine::vec3 wish = glm::normalize(glm::mix(move_ / std::max(amount, 1e-4f), facing, 0.35f)) *
                            (amount > 0.01f ? targetSpeed : 0.0f);
  engine::vec3 v = body_->velocity();
  engine::vec3 flat(v.x, 0, v.z);
  const float accel = acceleration * (grounded_ ? 1.0f : airControl);
  // Only x and z are eased, so falling speed is untouched; a 0.02 s step changes them by up to 0.5
  // m/s on the ground and 0.15 in the air.
  flat = engine::moveTowards(flat, engine::vec3(wish.x, 0, wish.z), accel * dt);
  v.x = flat.x;
  v.z = flat.z;
  if (grounded_ && jumpRequest_ && !crouching_) {
    v.y = jumpPower;
    grounded_ = false;
    jumpCooldown_ = 0.2f;
  } else if (!grounded_) {
    v.y += -9.81f * (gravityMultiplier - 1) * dt;  // gravity already pulls once
  } else if (v.y > 0 && jumpCooldown_ <= 0) {
    v.y = std::min(v.y, 0.5f);  // no launching off small bumps
  }
  // Cleared even when the jump was refused, so a press in the air or while crouching is not saved
  // up for later.
  jumpRequest_ = false;
  body_->setVelocity(v);
  updateAnimator();
}

void ThirdPersonCharacter::updateAnimator() {
  engine::Animator* a = animator_.get();
  if (!a) return;
  const float speed = glm::length(engine::vec3(body_->velocity().x, 0, body_->velocity().z));
  a->setFloat("Forward", std::clamp(speed / std::max(0.1f, runSpeed), 0.0f, 1.0f));
  a->setFloat("Turn", std::clamp(turn_, -1.0f, 1.0f));
  a->setBool("OnGround", grounded_);
  a->setBool("Crouch", crouching_);
  if (!grounded_) a->setFloat("Jump", body_->velocity().y);
}

ENGINE_REGISTER(ThirdPersonCharacter, engine::Behaviour, "ThirdPersonCharacter") {
  type.field("walkSpeed", &ThirdPersonCharacter::walkSpeed)
      .field("runSpeed", &ThirdPersonCharacter::runSpeed)
      .field("movingTurnSpeed", &ThirdPersonCharacter::movingTurnSpeed)
      .field("stationaryTurnSpeed", &ThirdPersonCharacter::stationaryTurnSpeed)
      .field("jumpPower", &ThirdPersonCharacter::jumpPower)
      .field("gravityMultiplier", &ThirdPersonCharacter::gravityMultiplier)
      .field("groundCheckDistance", &ThirdPersonCharacter::groundCheckDistance)
      .field("acceleration", &ThirdPersonCharacter::acceleration)
      .field("airControl", &ThirdPersonCharacter::airControl)
      .field("crouchSpeedFactor", &ThirdPersonCharacter::crouchSpeedFactor);
}

}  // namespace kits
