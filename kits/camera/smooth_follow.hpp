#pragma once
// A camera that follows its target from behind at `distance` and `height`,
// easing its height and its turn round the target (heightDamping,
// rotationDamping: higher is tighter) and always looking at the target.

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/scene_object.hpp"

namespace kits {

class SmoothFollow : public engine::Behaviour {
 public:
  engine::Ref<engine::SceneObject> target;
  float distance = 10, height = 5, heightDamping = 2, rotationDamping = 3;
  float lookHeight = 0;  // metres above the target's origin the camera looks at

  void onLateFrame() override;
};

}  // namespace kits
