#pragma once
// A UI button. A tap (a press and release over it, or the runner's `tap`)
// runs its actions when it is interactable, enabled and active. Its actions
// are the scene file's `onClick` list followed by those added in code;
// setAction() replaces all of them with one, addAction() adds one more.
// The image on the same object shows the button's state: its colour is tinted
// by the state's colour, and a state picture, when set, replaces its sprite.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/tappable.hpp"
#include "engine/render/asset_path.hpp"
#include "engine/ui/binding.hpp"

namespace engine {

class Button : public Behaviour, public Tappable {
 public:
  bool interactable = true;
  Color normalColor{1, 1, 1, 1};
  Color pressedColor{0.75f, 0.75f, 0.75f, 1};
  Color disabledColor{0.6f, 0.6f, 0.6f, 0.5f};
  Picture pressedSprite;
  Picture disabledSprite;
  std::vector<UiBinding> onClick;
  // A virtual button (docs/input.md) that taps this button when it goes down,
  // so a key or a game controller reaches it too; empty for none. A button
  // shown in the frame the key went down waits for the next press.
  std::string shortcut;

  bool tap() override;
  void onActivate() override;
  void onFrame() override;
  void setAction(std::function<void()> action);
  void addAction(std::function<void()> action);
  void removeAllActions();
  size_t actionCount() const { return onClick.size() + actions_.size(); }

  void SetInteractable(bool on) { interactable = on; }

  // Held down by a pointer right now (drawn pressed).
  bool pressed() const { return pressed_; }
  void setPressed(bool p) { pressed_ = p; }

 private:
  std::vector<std::function<void()>> actions_;
  bool pressed_ = false;
  bool armed_ = false;  // active for a whole frame: the shortcut may tap it
};

}  // namespace engine
