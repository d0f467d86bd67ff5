#pragma once
// Flies Orvex's arcade plane (Orvex_PlaneController) through a flight objective:
// the rings (tag "Rings") in the order they stand in the objective, then through
// two gates on the landing pad's centre line (the objective's "Landing" child,
// landed on along its heading), down onto the pad with the wheels touching, and
// to a stop with the throttle closed. Writes only the virtual
// axes a player's hands move: the stick ("Horizontal", "Vertical") and the
// "Throttle" axis that moves the plane's lever (THR + and THR -).
//
// The plane turns and pitches by fixed steps while the stick is past 0.8 and
// keeps its attitude with the stick between 0 and 0.8, so the pilot steps the
// nose to the pitch and heading it wants and then holds them.

#include "engine/core/math.hpp"
#include "engine/core/scene_object.hpp"

namespace playtest {
class Playthrough;
}

namespace orvex_test {

class OrvexPlanePilot {
 public:
  // True when `player` is a plane and the stick and throttle were written.
  bool operator()(playtest::Playthrough& play, engine::SceneObject& player);

  // The approach's gates on the pad's centre line: metres before the pad and above it.
  static constexpr float kFarGate = 220, kFarGateHeight = 22;
  static constexpr float kNearGate = 100, kNearGateHeight = 10;

 private:
  // Where to fly now, and whether that is the pad (the last stretch).
  bool nextPoint(engine::SceneObject& objective, engine::SceneObject& plane, engine::vec3& out, bool& final);

  int gate_ = 0;  // the approach gates passed
  const engine::SceneObject* objective_ = nullptr;
};

}  // namespace orvex_test
