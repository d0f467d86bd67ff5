#pragma once
// Opens each frame's input, in this order: the placement step (the UI lays out
// the controls that take their rectangles from it); input devices (keyboard,
// mouse, game controllers) write the virtual inputs and hand over queued
// pointer events, then pointers queued with queuePointer() go out; the edges of the last frame end and smoothed axes move on; then the
// on-screen controls write what they hold for this frame (swipe movement).

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/world.hpp"
#include "engine/input/pointer.hpp"
#include "engine/input/virtual_input.hpp"

namespace engine {

class InputSystem;
class OnScreenControl;

// A source of input outside the scene, such as the desktop's devices.
class InputDevice {
 public:
  virtual ~InputDevice() = default;
  // Called first in the input phase, before this frame's edges are opened.
  virtual void apply(VirtualInput& input, InputSystem& system) = 0;
};

class InputSystem : public System {
 public:
  static constexpr SystemOrder order = SystemOrder::kInput;
  explicit InputSystem(World&) {}
  static InputSystem& of(World& world) { return world.system<InputSystem>(); }

  void input(World& world) override;
  void sceneCleared(World& world) override;

  void attach(std::unique_ptr<InputDevice> device) { devices_.push_back(std::move(device)); }
  // Run first in every input phase, before any pointer is handed out.
  void setPlacement(std::function<void()> place) { place_ = std::move(place); }

  // A pointer event handed out in the next input phase, after the devices'
  // (an input script's pointers).
  void queuePointer(const PointerEvent& event) { queued_.push_back(event); }

  // A pointer event for the on-screen controls. A down goes to the topmost
  // (most recently activated) interactable control under it, which then gets
  // that pointer's moves and its up. True when a control took the event.
  bool pointer(const PointerEvent& event);
  // Some registered control takes its rectangle from the UI.
  bool anyPlacedByUi() const;
  // The control holding pointer `id`, if any.
  OnScreenControl* holder(int id) const;

  void add(OnScreenControl& control);
  void remove(OnScreenControl& control);

 private:
  std::vector<std::unique_ptr<InputDevice>> devices_;
  std::function<void()> place_;
  std::vector<PointerEvent> queued_;
  std::vector<Ref<OnScreenControl>> controls_;
  std::unordered_map<int, Ref<OnScreenControl>> captured_;
};

}  // namespace engine
