/*
 * Publishes one named method that disables the Animator on the same object and does nothing when
 * there is none.
 */
#include "game/common/disable_animator.hpp"

#include "engine/anim/animator.hpp"
#include "engine/data/registry.hpp"

namespace common {

ENGINE_REGISTER(DisableAnimator, engine::Behaviour, "DisableAnimator") {
  type.method("DisableAnim", &DisableAnimator::DisableAnim);
}

void DisableAnimator::DisableAnim() {
  if (auto* animator = object().get<engine::Animator>()) animator->setEnabled(false);
}

}  // namespace common
