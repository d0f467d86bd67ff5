#pragma once
// The HUD's sign that a parking spot is counting: while the player's vehicle
// holds on any parking spot of the running level, `gauge` shows and `bar`
// fills from 0 to 1 until the spot's objective completes; otherwise `gauge`
// hides. The spots are looked up once, inactive ones included, since a level's
// objectives are in the scene from the start and switched on in turn.

#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/scene_object.hpp"

namespace engine {
class Slider;
}

namespace common {

class CheckParkingSpotBase;

class ParkingHoldGauge : public engine::Behaviour {
 public:
  engine::Ref<engine::SceneObject> gauge;
  engine::Ref<engine::Slider> bar;  // 0..1

  void onFirstFrame() override;
  void onLateFrame() override;

  // The strongest hold among `spots`: 0 while none counts.
  static float holdOf(const std::vector<engine::Ref<CheckParkingSpotBase>>& spots);

 private:
  std::vector<engine::Ref<CheckParkingSpotBase>> spots_;
};

}  // namespace common
