#pragma once
// On the Kelda player's scene objects (robot, cars, ship, plane): rings count
// as sub-objectives, doors open and close, standing in a transformation zone
// shows the matching button until the player leaves it, and a crash blows the
// vehicle up and loses the level 3 s later (a plane touching anything above
// forward speed 45, any other vehicle hitting something tagged "Destroy").
// Every 3 s from 5 s after start it asks the player to reduce throttle, for
// 6 s, once the current objective is within range.

#include "engine/core/routine.hpp"
#include "engine/physics/collision.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/common/mission/trigger_detector_base.hpp"

namespace kelda {

class Kelda_TriggerDetector : public common::TriggerDetectorBase {
 public:
  engine::Ref<engine::Rigidbody> rb;  // found on the first frame
  engine::TemplateRef blast;
  engine::TemplateRef destroyedPlane;
  engine::vec3 playerPos{0};
  float maxRange = 0;  // compared with a squared distance
  bool landingProtocolOnce = true;
  engine::Ref<engine::SceneObject> reduceThrottleTxt;

  static constexpr float kCrashSpeed = 45;       // a plane's forward speed above which any touch is a crash
  static constexpr float kBlastLifetime = 1;     // seconds the explosion stays
  static constexpr float kLossDelay = 3;         // seconds from the blast to the lost level
  static constexpr float kMessageTime = 6;       // seconds the throttle message shows

  void onFirstFrame() override;
  void onCollision(const engine::Collision& collision) override;
  void onTriggerEnter(engine::Collider& other) override;
  void onTriggerStay(engine::Collider& other) override;
  void onTriggerExit(engine::Collider& other) override;

  void CheckDestinationDistance();
  void Blast();
  void CallGameOver();

 private:
  engine::Routine showReduceThrottle();
};

}  // namespace kelda
