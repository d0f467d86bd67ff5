#include "kits/character/third_person_character.hpp"

#include "engine/data/registry.hpp"

namespace kits {

void ThirdPersonCharacter::move(engine::vec3 m, bool crouch, bool jump) {
  move_ = m;
  crouching_ = crouch;
  jumpRequest_ = jumpRequest_ || jump;
}
void ThirdPersonCharacter::onCreate() {}
void ThirdPersonCharacter::onPhysicsStep() {}
void ThirdPersonCharacter::checkGround() {}
void ThirdPersonCharacter::updateAnimator() {}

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
