#pragma once
// A plain scene launcher: the button passes the scene's name as its argument.

#include <string>

#include "engine/core/component.hpp"

namespace launch {

class SceneButton : public engine::Behaviour {
 public:
  void LoadScene(std::string sceneName);
};

}  // namespace launch
