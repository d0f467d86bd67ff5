#pragma once
// Fights with Orvex's walking robot (Orvex_PlayerController) from the hip: picks
// the nearest board ("Enemy") or boat ("Ship") of the active objective, walks
// towards it while it is out of the gun's reach, turns the gun onto it with a
// light touch of the joystick, and holds "FireBullets" while it points at it. Writes
// only the joystick axes and the fire button.

#include <set>
#include <string>

#include "engine/core/scene_object.hpp"

namespace playtest {
class Playthrough;
}

namespace orvex_test {

class OrvexRobotGunner {
 public:
  static constexpr float kReach = 45;    // metres: the stream carries some 60
  static constexpr float kHalfWidth = 0.7f;  // metres either side of a target's middle the stream may pass

  // True when `player` is a robot with something to shoot and the inputs were written.
  bool operator()(playtest::Playthrough& play, engine::SceneObject& player, std::set<std::string>& buttons);
};

}  // namespace orvex_test
