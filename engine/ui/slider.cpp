/*
 * Keeps a slider's value in range and tells its followers of changes, scene actions first and then
 * code listeners.
 */
#include "engine/ui/slider.hpp"

#include <algorithm>
#include <cmath>

#include "engine/data/registry.hpp"

namespace engine {

ENGINE_REGISTER(Slider, Behaviour, "Slider") {
  type.field("minValue", &Slider::minValue)
      .field("maxValue", &Slider::maxValue)
      .field("value", &Slider::value)
      .field("wholeNumbers", &Slider::wholeNumbers)
      .field("interactable", &Slider::interactable)
      .field("backgroundColor", &Slider::backgroundColor)
      .field("fillColor", &Slider::fillColor)
      .field("handleColor", &Slider::handleColor)
      .field("onValueChanged", &Slider::onValueChanged)
      .method("SetValue", &Slider::SetValue)
      .method("AddValue", &Slider::AddValue)
      .method("SetInteractable", &Slider::SetInteractable);
}

float Slider::clamped(float v) const {
  // Ordering the ends lets a reversed range work, since std::clamp needs the lower bound first.
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = std::clamp(v, lo, hi);
  return wholeNumbers ? std::round(v) : v;
}

float Slider::normalized() const {
  if (maxValue == minValue) return 0;
  // A range from 10 down to 0 with value 2.5 gives -7.5 / -10 = 0.75.
  return std::clamp((clamped(value) - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetValue(float v) {
  v = clamped(v);
  // An unchanged value notifies nobody, which also stops an action that sets the same value from
  // looping.
  if (v == value) return;
  value = v;
  const json arg = v;
  // A copy, so an action may change the list while it is walked.
  auto actions = onValueChanged;
  for (const UiBinding& b : actions) b.invoke(&arg);
  auto listeners = listeners_;
  for (auto& l : listeners) l(v);
}

}  // namespace engine
