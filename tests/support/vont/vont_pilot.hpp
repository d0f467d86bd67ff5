#pragma once
// The Vont level skills beyond the playthrough's built-in autopilot, as its Pilot:
// - follows an objective's guide route (playtest::RoutePilot);
// - flies the plane through the active ring, then down the approach lights onto
//   the landing zone (playtest::ApproachPilot);
// - shoots: turns the robot to the nearest live target of the active objective,
//   taps the shooting-mode button when it shows, then swipes to face the target
//   and holds fire (missiles too when the missile button shows).
// Only virtual axes, held buttons and taps on UI buttons.

#include <set>
#include <string>

#include "engine/core/scene_object.hpp"
#include "tests/support/pilots.hpp"
#include "tests/support/playthrough.hpp"

namespace vont_test {

class LevelPilot {
 public:
  bool operator()(playtest::Playthrough& play, std::set<std::string>& buttons);

 private:
  bool shoot(playtest::Playthrough& play, engine::SceneObject& robot, std::set<std::string>& buttons);

  int objective_ = -1;  // the objective the pilots' state belongs to
  playtest::RoutePilot route_;
  playtest::ApproachPilot approach_;
  playtest::Swiper swiper_{7};  // the pointer id of the autopilot's swiping finger
  double nextMissile_ = 0;
};

}  // namespace vont_test
