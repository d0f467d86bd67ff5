#pragma once
// A plain scene launcher: the button passes the scene's name as its argument.
// With a loading screen the scene loads in the background behind it (a large
// scene's first frame would otherwise stall the menu for a moment); without
// one it loads at the end of the frame. A tap while a load is under way does
// nothing; a load that fails gives the menu back (the loading screen hides).

#include <string>

#include "engine/core/component.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/data/scene_manager.hpp"

namespace launch {

class SceneButton : public engine::Behaviour {
 public:
  engine::Ref<engine::SceneObject> loadingScreen;

  void LoadScene(std::string sceneName);
  void onFrame() override;

 private:
  engine::SceneLoadHandle loading_;
};

}  // namespace launch
