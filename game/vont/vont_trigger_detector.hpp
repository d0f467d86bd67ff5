#pragma once
// On the player's scene objects (robot, car, bike, plane): crashes into
// "Destroy" hurt the player, rings count as sub-objectives, doors open and
// close, and standing in a transformation zone shows the matching
// transformation button until the player leaves it.

#include "engine/physics/collision.hpp"
#include "game/common/mission/trigger_detector_base.hpp"

namespace vont {

class Vont_TriggerDetector : public common::TriggerDetectorBase {
 public:
  void onCollision(const engine::Collision& collision) override;
  void onTriggerEnter(engine::Collider& other) override;
  void onTriggerStay(engine::Collider& other) override;
  void onTriggerExit(engine::Collider& other) override;
};

}  // namespace vont
