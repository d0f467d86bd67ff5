/*
 * Runs a button's actions, from a direct tap or from its shortcut. Both go through tap, so a
 * disabled or non-interactable button ignores either; the scene's actions run before those added
 * in code.
 */
#include "engine/ui/button.hpp"

#include "engine/data/registry.hpp"
#include "engine/input/virtual_input.hpp"

namespace engine {

ENGINE_REGISTER(Button, Behaviour, "Button") {
  type.field("interactable", &Button::interactable)
      .field("normalColor", &Button::normalColor)
      .field("pressedColor", &Button::pressedColor)
      .field("disabledColor", &Button::disabledColor)
      .field("pressedSprite", &Button::pressedSprite)
      .field("disabledSprite", &Button::disabledSprite)
      .field("onClick", &Button::onClick)
      .field("shortcut", &Button::shortcut)
      .method("SetInteractable", &Button::SetInteractable)
      .check([](const Button& b) { return actionsProblem(b.onClick, "onClick"); });
}

bool Button::tap() {
  if (!interactable || !isActiveAndEnabled()) return false;
  // Copies: an action may rebind or destroy this button.
  auto bindings = onClick;
  auto actions = actions_;
  for (const UiBinding& b : bindings) b.invoke();
  for (auto& a : actions) a();
  return true;
}

// Disarms the shortcut, so the first onFrame after activation only arms it and a press can fire
// from the second on.
void Button::onActivate() { armed_ = false; }

void Button::onFrame() {
  if (shortcut.empty()) return;
  const bool fire = armed_ && VirtualInput::get().pressed(shortcut);
  armed_ = true;
  if (fire) tap();
}

void Button::setAction(std::function<void()> action) {
  // This empties the scene file's onClick list too, not just the actions added in code.
  removeAllActions();
  addAction(std::move(action));
}

void Button::addAction(std::function<void()> action) {
  if (action) actions_.push_back(std::move(action));
}

void Button::removeAllActions() {
  onClick.clear();
  actions_.clear();
}

}  // namespace engine
