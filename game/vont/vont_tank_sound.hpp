#pragma once
// The engine sound of a Vont player car (game/common/player): silent until the
// level's timer starts (the manager's carAudio), then an engine-start sound once
// and an engine note whose pitch follows the car's speed. In free roam the
// player's own car sounds as soon as it is driven. Ramming knocks down Vont's
// enemy soldiers. The manager's vehicle switch enables this behaviour on the car
// being driven and disables it on the one left behind.

#include "game/common/player/vehicle_engine_sound.hpp"

namespace vont {

class Vont_TankSound : public common::VehicleEngineSound {
 public:
  void onFrame() override;

 protected:
  void hurtRammed(engine::SceneObject& enemy, float damage) override;
};

}  // namespace vont
