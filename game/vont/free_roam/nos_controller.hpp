#pragma once
// The nitrous button of free roam. While it is held the player's car
// accelerates as with the gas pedal held, with the nitrous power (speed value
// 4000), a wider chase camera (100 to 120 degrees), flames from the exhaust
// and the nitrous sound; releasing it puts all of that back (3000, 50 to 70).
// With no car under the player (the robot, the bike, a transformation) the
// button does nothing, and a boost ends when the player leaves its car or the
// button is hidden.
//
// The button is an on-screen button holding the virtual button `nosButton`;
// `_mouseDown` and `_mouseUp` are its press and release, and may be called by
// name as well.

#include <string>

#include "engine/audio/audio_source.hpp"
#include "engine/core/component.hpp"
#include "engine/core/scene_object.hpp"
#include "kits/car/car_camera.hpp"
#include "kits/car/car_controller.hpp"

namespace vont {

class NOS_Controller : public engine::Behaviour {
 public:
  static constexpr float kBoostFovMin = 100, kBoostFovMax = 120;
  static constexpr float kFovMin = 50, kFovMax = 70;

  engine::Ref<engine::SceneObject> gas;          // carries the car kit's gas pedal
  engine::Ref<engine::AudioSource> _nos;
  engine::Ref<kits::CarCamera> _tarvCamera;
  engine::Ref<engine::SceneObject> nosParticle;  // carries the car kit's exhaust
  std::string nosButton = "NOS";

  void onFirstFrame() override;
  void onFrame() override;
  void onDeactivate() override;

  void _mouseDown();
  void _mouseUp();

  bool boosting() const { return boosting_; }
  // The car the player is in now, or null.
  kits::CarController* playerCar() const;

 private:
  void setFlames(kits::CarController& car, bool on);
  void setGasPedal(bool pressed);
  bool boosting_ = false;
  engine::Ref<kits::CarController> boosted_;
};

}  // namespace vont
