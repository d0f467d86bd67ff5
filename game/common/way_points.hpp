#pragma once
// A traffic vehicle that drives a loop of waypoints until the player touches it.
// Each waypoint carries a trigger volume tagged "Waypoints"; driving into any
// waypoint not yet passed in this lap moves the target on. A lap ends at the
// last waypoint: the behaviour switches itself off there, and a second later it
// forgets the waypoints it passed. The first touch by the player stops the
// vehicle for good and makes its body kinematic.
//
// Both games drive traffic the same way; each game registers its own copy.

#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/data/registry.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/common/member_of.hpp"

namespace common {

class WayPoints : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::SceneObject>> wayPoints;
  float speed = 0;
  float rotationSpeed = 0;
  bool move = true;
  int currentTargetIndex = 0;
  engine::Ref<engine::SceneObject> currentTarget;
  engine::quat targetRotation{1, 0, 0, 0};
  std::vector<engine::Ref<engine::SceneObject>> coverdWayPoints;
  bool callOnce = true;
  engine::Ref<engine::Rigidbody> rb;

  void onFirstFrame() override;
  void onFrame() override;
  void onTriggerEnter(engine::Collider& other) override;

  void ChangeTarget();
  void DelayInClearList();

  template <class T>
  static void describe(engine::TypeBuilder<T>& type) {
    type.field("wayPoints", memberOf<T>(&WayPoints::wayPoints))
        .field("speed", memberOf<T>(&WayPoints::speed))
        .field("rotationSpeed", memberOf<T>(&WayPoints::rotationSpeed))
        .field("move", memberOf<T>(&WayPoints::move))
        .field("currentTargetIndex", memberOf<T>(&WayPoints::currentTargetIndex))
        .field("currentTarget", memberOf<T>(&WayPoints::currentTarget))
        .field("targetRotation", memberOf<T>(&WayPoints::targetRotation))
        .field("coverdWayPoints", memberOf<T>(&WayPoints::coverdWayPoints))
        .field("callOnce", memberOf<T>(&WayPoints::callOnce))
        .field("rb", memberOf<T>(&WayPoints::rb))
        .method("ChangeTarget", memberOf<T>(&WayPoints::ChangeTarget))
        .method("DelayInClearList", memberOf<T>(&WayPoints::DelayInClearList));
  }

 private:
  engine::SceneObject* wayPoint(int index) const;
};

}  // namespace common
