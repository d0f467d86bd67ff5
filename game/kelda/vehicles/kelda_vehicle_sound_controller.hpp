#pragma once
// The engine sound of a Kelda player car (game/common/player): while the
// player drives a car, this car's sound is on exactly when the level's timer
// runs (the manager's carAudio), with its start sound the first time; the
// engine note follows the car's speed. Ramming knocks down Kelda's grounded
// shooters. The car's guidance arrow shows from the first frame until the
// car is parked.

#include "game/common/player/vehicle_engine_sound.hpp"

namespace kelda {

class Kelda_VehicleSoundController : public common::VehicleEngineSound {
 public:
  engine::Ref<engine::SceneObject> directionalArrow;

  void onFirstFrame() override;
  void onFrame() override;

 protected:
  void hurtRammed(engine::SceneObject& enemy, float damage) override;
};

}  // namespace kelda
