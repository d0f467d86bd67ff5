/*
 * Routes pointer events to on-screen controls and runs the input phase. A down picks a control and
 * records it in captured_ under the pointer's id; that pointer's later events go straight to the
 * same control, even outside its rectangle, until an up or cancel. The control's own pointer_
 * mirrors its captured_ entry, so pointer() and remove() change both together.
 */
#include "engine/input/input_system.hpp"

#include "engine/input/on_screen_control.hpp"

namespace engine {

void InputSystem::input(World& world) {
  VirtualInput& in = VirtualInput::get();
  if (place_) place_();
  for (auto& d : devices_) d->apply(in, *this);
  // Emptied before the loop, so an event queued by a control's handler waits for the next frame
  // instead of growing the vector being walked.
  auto queued = std::move(queued_);
  queued_.clear();
  for (const PointerEvent& e : queued) pointer(e);
  in.beginFrame(world.time.unscaledDeltaTime);
  for (size_t i = 0; i < controls_.size(); ++i)
    if (OnScreenControl* c = controls_[i].get()) c->inputFrame();
  std::erase_if(controls_, [](const Ref<OnScreenControl>& c) { return !c; });
}

void InputSystem::sceneCleared(World&) {
  captured_.clear();
  controls_.clear();
}

bool InputSystem::pointer(const PointerEvent& e) {
  if (e.phase == PointerEvent::Phase::down) {
    if (captured_.count(e.id)) return true;  // a second down without an up: keep the holder
    for (size_t i = controls_.size(); i-- > 0;) {
      OnScreenControl* c = controls_[i].get();
      // A control that already has a pointer is passed over, so a second finger can reach one
      // beneath it.
      if (!c || !c->interactable || c->touched() || !c->screenRect().contains(e.position)) continue;
      captured_[e.id] = c;
      c->pointer_ = e.id;
      c->pointerDown(e.position);
      return true;
    }
    return false;
  }
  auto it = captured_.find(e.id);
  if (it == captured_.end()) return false;
  OnScreenControl* c = it->second.get();
  if (!c) {
    captured_.erase(it);
    return false;
  }
  if (e.phase == PointerEvent::Phase::move) {
    c->pointerMove(e.position);
  } else {
    // The hold is cleared before pointerUp(), so a handler that deactivates the control does not
    // get a second pointerUp() through remove().
    captured_.erase(it);
    c->pointer_ = -1;
    c->pointerUp();
  }
  return true;
}

bool InputSystem::anyPlacedByUi() const {
  for (auto& c : controls_)
    if (c && c->rectFromUi) return true;
  return false;
}

OnScreenControl* InputSystem::holder(int id) const {
  auto it = captured_.find(id);
  return it == captured_.end() ? nullptr : it->second.get();
}

void InputSystem::add(OnScreenControl& control) {
  for (auto& c : controls_)
    if (c.get() == &control) return;
  controls_.push_back(&control);
}

void InputSystem::remove(OnScreenControl& control) {
  if (control.pointer_ >= 0) {
    captured_.erase(control.pointer_);
    control.pointer_ = -1;
    control.pointerUp();
  }
  std::erase_if(controls_, [&](const Ref<OnScreenControl>& c) { return !c || c.get() == &control; });
}

}  // namespace engine
