#pragma once
// A guide arrow that points at the objective in progress. While the stored
// "Mode" is 0 it follows the manager's active objective every frame; otherwise
// it keeps pointing at the target the scene gave it. Inside the target it turns
// to the nearest active trigger (the ring to fly through next, the landing zone
// after the last ring, a pad's spot); while a ring course shows no trigger, in
// the second before its next ring appears, it keeps its heading. In free roam it
// points at the free-roam manager's guide target (the next coin, the nearest
// mission) and hides while there is none.

#include "engine/core/component.hpp"
#include "engine/core/scene_object.hpp"

namespace vont {

class Vont_ArrowLookAt : public engine::Behaviour {
 public:
  engine::Ref<engine::SceneObject> target;

  void onFrame() override;

  // Where the arrow turns for `target`: its nearest active trigger to `from`,
  // else the target itself.
  static const engine::SceneObject* aimOf(const engine::SceneObject& target, engine::vec3 from);

 private:
  engine::Ref<engine::SceneObject> aimedFor_;  // the target the arrow last turned for
  bool hadTrigger_ = false;                    // it was aimed at one of that target's triggers
};

}  // namespace vont
