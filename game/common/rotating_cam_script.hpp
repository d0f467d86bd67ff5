#pragma once
// An establishing shot: a second camera that circles the scene's opening view for
// the first six seconds. On the first frame the camera is switched on and aimed at
// this behaviour's own object; every frame it looks at that point and then turns
// about its own up axis at -40 degrees a second; after 5 s and 1 s more it is
// switched off.
//
// Both games open their levels this way; each game registers its own copy.

#include "engine/core/component.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/data/registry.hpp"
#include "game/common/member_of.hpp"

namespace common {

class RotatingCamScript : public engine::Behaviour {
 public:
  engine::Ref<engine::SceneObject> rotatingCamera;
  engine::Ref<engine::SceneObject> target;

  void onFirstFrame() override;
  void onFrame() override;
  // Ends the shot at once (the player took control before it ended).
  void cut();

  template <class T>
  static void describe(engine::TypeBuilder<T>& type) {
    type.field("rotatingCamera", memberOf<T>(&RotatingCamScript::rotatingCamera))
        .field("target", memberOf<T>(&RotatingCamScript::target));
  }

 private:
  engine::Routine endShot();
};

}  // namespace common
