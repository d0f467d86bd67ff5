/*
 * Registers a control with its world's InputSystem while it is active, so that pointers can reach
 * it, and exposes its rectangle and flags as named fields.
 */
#include "engine/input/on_screen_control.hpp"

#include "engine/data/registry.hpp"
#include "engine/input/input_system.hpp"

namespace engine {

void OnScreenControl::onActivate() { InputSystem::of(world()).add(*this); }

void OnScreenControl::onDeactivate() { InputSystem::of(world()).remove(*this); }

ENGINE_REGISTER(OnScreenControl, engine::Behaviour, "OnScreenControl") {
  type.field("rect", &OnScreenControl::rect).field("interactable", &OnScreenControl::interactable)
      .field("rectFromUi", &OnScreenControl::rectFromUi);
}

}  // namespace engine
