#pragma once
// Binding code to UI buttons: an action that runs on every tap, with or
// without an argument fixed when it is bound. Each call adds one action beside
// those the button already has; a caller that wants the button to do only
// this clears it first (engine::Button::removeAllActions).

#include <functional>
#include <utility>

#include "engine/ui/button.hpp"

namespace launch {

struct ButtonExtension {
  static void AddEventListener(engine::Button& button, std::function<void()> onClick) {
    button.addAction(std::move(onClick));
  }

  template <class T>
  static void AddEventListener(engine::Button& button, T param, std::function<void(T)> onClick) {
    button.addAction([param = std::move(param), onClick = std::move(onClick)] { onClick(param); });
  }
};

}  // namespace launch
