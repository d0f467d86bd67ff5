/*
 * Watches a trigger volume and, for the player's plane, runs a short landing that ends in the
 * mission's completeObjective. Entering and EnableLandingProtocol both lead to
 * DisablePlaneControl, which cuts the controls, queues the delayed calls and raises increaseDrag;
 * onFrame then adds drag until Landed lowers that flag. The plane is looked up through the current
 * MissionManager at each use, so nothing here holds a pointer to it. A concrete class registers
 * these members under its own type through describe.
 */
#pragma once
// A landing zone for the mission games' planes. Only the first thing to enter
// counts: the player's plane (its rigid body tagged "Player") loses its controls,
// its drag rises by 0.0001 a frame, and 4 s later the objective completes;
// anything else entering first uses the zone up. Scene bindings may start the
// landing (EnableLandingProtocol) or spend the zone's latches directly.
//

#include "engine/core/component.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/data/registry.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/common/member_of.hpp"
#include "game/common/mission/mission_manager.hpp"
#include "game/launch/catalogue.hpp"
#include "kits/plane/aeroplane_controller.hpp"
#include "kits/plane/aeroplane_user_control4_axis.hpp"

namespace common {

// Delayed calls are made by name, so the strings given to invoke must stay in step with the names
// registered in describe.
class ActivateLandingBase : public engine::Behaviour {
 public:
  bool EnableOnce = true;
  bool DisableOnce = true;
  bool landOnce = true;
  bool increaseDrag = false;

  static constexpr float kLandingTime = 4.0f;
  // Added per frame without scaling by frame time: at 60 frames a second the 4 s landing adds
  // about 240 × 0.0001 = 0.024, at 30 about half that.
  static constexpr float kDragPerFrame = 0.0001f;

  void onTriggerEnter(engine::Collider& other) override {
    // The latch drops before the tag is looked at, so a collider without a tagged body uses up the
    // zone as well.
    if (!landOnce) return;
    landOnce = false;
    engine::Rigidbody* body = other.attachedRigidbody();
    if (body && body->object().compareTag(launch::tags::Player)) {
      EnableOnce = false;
      DisablePlaneControl();
    } else {
      DisableOnce = false;
    }
  }

  void onFrame() override {
    if (!increaseDrag) return;
    // The body is fetched afresh each frame, so the drag goes to whichever object is the active
    // player at that moment.
    if (engine::Rigidbody* body = playerBody()) body->drag += kDragPerFrame;
  }

  void DisablePlaneControl() {
    if (engine::SceneObject* plane = player()) {
      if (auto* input = plane->get<kits::AeroplaneUserControl4Axis>()) input->setEnabled(false);
      if (auto* controller = plane->get<kits::AeroplaneController>()) controller->setEnabled(false);
    }
    invoke("playLandingSound", 1);
    invokeRepeating("DecreasePlaneMusic", 0, 0.3f);
    increaseDrag = true;
    invoke("Landed", kLandingTime);
  }

  void Landed() {
    // Drag stops before the objective completes, because completing it can make another object the
    // active player.
    increaseDrag = false;
    if (MissionManager* manager = MissionManager::current()) {
      manager->completeObjective();
    }
  }

  void EnableLandingProtocol() {
    EnableOnce = false;
    DisablePlaneControl();
  }
  void DisableWheels() { DisableOnce = false; }
  void EnableWheels() { EnableOnce = false; }
  void DonotDestroy() {}
  void playLandingSound() {}
  void DecreasePlaneMusic() {}

  template <class T>
  static void describe(engine::TypeBuilder<T>& type) {
    using B = ActivateLandingBase;
    type.field("EnableOnce", memberOf<T>(&B::EnableOnce))
        .field("DisableOnce", memberOf<T>(&B::DisableOnce))
        .field("landOnce", memberOf<T>(&B::landOnce))
        .field("increaseDrag", memberOf<T>(&B::increaseDrag))
        .method("DisablePlaneControl", memberOf<T>(&B::DisablePlaneControl))
        .method("Landed", memberOf<T>(&B::Landed))
        .method("EnableLandingProtocol", memberOf<T>(&B::EnableLandingProtocol))
        .method("DisableWheels", memberOf<T>(&B::DisableWheels))
        .method("EnableWheels", memberOf<T>(&B::EnableWheels))
        .method("DonotDestroy", memberOf<T>(&B::DonotDestroy))
        .method("playLandingSound", memberOf<T>(&B::playLandingSound))
        .method("DecreasePlaneMusic", memberOf<T>(&B::DecreasePlaneMusic));
  }

 private:
  // Null without a manager or an active player; callers check for it.
  static engine::SceneObject* player() {
    MissionManager* manager = MissionManager::current();
    return manager ? manager->activePlayer.get() : nullptr;
  }
  static engine::Rigidbody* playerBody() {
    engine::SceneObject* plane = player();
    return plane ? plane->get<engine::Rigidbody>() : nullptr;
  }
};

}  // namespace common
