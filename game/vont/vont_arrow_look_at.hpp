#pragma once
// A guide arrow that points at the objective in progress. While the stored
// "Mode" is 0 it follows the manager's active objective every frame; otherwise
// it keeps pointing at the target the scene gave it. In free roam it points at
// the free-roam manager's guide target (the next coin, the nearest mission) and
// hides while there is none.

#include "engine/core/component.hpp"
#include "engine/core/scene_object.hpp"

namespace vont {

class Vont_ArrowLookAt : public engine::Behaviour {
 public:
  engine::Ref<engine::SceneObject> target;

  void onFrame() override;
};

}  // namespace vont
