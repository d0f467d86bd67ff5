#pragma once
// A horizontal slider: a track, its filled part up to the value, and a handle.
// The value stays within minValue..maxValue (whole numbers when asked); a
// pointer pressed on an interactable slider drags it. `onValueChanged` actions
// run when the value changes, with the new value as their argument unless
// they name one.

#include <functional>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/ui/binding.hpp"

namespace engine {

class Slider : public Behaviour {
 public:
  float minValue = 0;
  float maxValue = 1;
  float value = 0;  // set it through SetValue to keep it in range and notify
  bool wholeNumbers = false;
  bool interactable = true;
  Color backgroundColor{0.2f, 0.22f, 0.27f, 1};
  Color fillColor{0.3f, 0.65f, 1, 1};
  Color handleColor{0.95f, 0.95f, 0.97f, 1};
  std::vector<UiBinding> onValueChanged;

  void onCreate() override { value = clamped(value); }
  void SetValue(float v);
  void AddValue(float d) { SetValue(value + d); }
  void SetInteractable(bool on) { interactable = on; }
  // The value as a fraction of the range, 0..1.
  float normalized() const;
  void setNormalized(float t) { SetValue(minValue + (maxValue - minValue) * t); }
  float clamped(float v) const;

  // Code that follows the value; runs after the scene's actions.
  void addListener(std::function<void(float)> listener) { listeners_.push_back(std::move(listener)); }

 private:
  std::vector<std::function<void(float)>> listeners_;
};

}  // namespace engine
