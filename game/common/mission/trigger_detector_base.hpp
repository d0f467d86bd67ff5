#pragma once
// What the mission games' player trigger detectors share: doors that open while
// the player stands in them and close when the player leaves (each door has its
// two animated leaves as children 0 and 1), and rings that play their sound,
// drop their minimap marker and are removed as the player passes. Each game's
// detector reports the ring to its own manager.

#include "engine/core/component.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/data/registry.hpp"
#include "game/common/member_of.hpp"

namespace common {

class TriggerDetectorBase : public engine::Behaviour {
 public:
  bool doorOnce = true;

  template <class T>
  static void describe(engine::TypeBuilder<T>& type) {
    type.field("doorOnce", memberOf<T>(&TriggerDetectorBase::doorOnce));
  }

 protected:
  // Trigger stay / exit of a "Door" object.
  void doorStay(engine::SceneObject& door);
  void doorExit(engine::SceneObject& door);
  // A "Rings" object entered: its sound, its marker hidden. The caller reports
  // the ring, then removeRing takes it out of the scene.
  static void passRing(engine::SceneObject& ring);
  void removeRing(engine::SceneObject& ring);
};

}  // namespace common
