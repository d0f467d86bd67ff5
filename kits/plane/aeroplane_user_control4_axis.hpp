#pragma once
// The plane's player input: "Horizontal" banks, "Vertical" climbs or dives
// (positive pushes the nose down), "Yaw" yaws, "Throttle" above zero opens and
// below zero closes the throttle (held keys "Sprint" and "Crouch" do the same),
// and "Handbrake" is the air brake. Its enabled flag is the plane's input
// on/off: disabled, it leaves the controls centred and the throttle where it was.
//
// In the air the stick (keys, a pad's stick, the on-screen joystick) asks for
// an attitude, not a rate: pushed sideways it asks for a bank of up to
// `maxBank`, pulled or pushed for a climb of up to `maxClimb` or a descent of
// up to `maxDive`, as far as it is moved. The asked-for attitude follows the
// stick at `bankRate` and `climbRate`, so a key tapped tilts the plane a little
// and a key held tilts it fully; centred, the wings come level, the climb goes
// back to none and the plane holds the height it levelled out at. The nose
// never rises more than `maxNoseUp` above the horizon nor the wing past
// `stallMargin` short of its stall, and below 1.4 times the stall speed (as
// it will be in a moment if it is losing speed) the climb asked for shrinks, to
// a dive near the stall, so a held pull-up neither loops nor stalls the plane.
//
// On the ground the stick steers the nose wheel, and pulled back at take-off
// speed it raises the nose to at most `rotateAngle`.

#include "engine/core/component.hpp"

namespace kits {

class AeroplaneController;

class AeroplaneUserControl4Axis : public engine::Behaviour {
 public:
  float throttleSpeed = 0.6f;  // throttle units a second at full input

  float maxBank = 45;       // degrees of bank at full stick
  float bankRate = 60;      // degrees a second the asked-for bank moves
  float maxClimb = 15;      // degrees of climb at full pull
  float maxDive = 20;       // degrees of descent at full push
  float climbRate = 20;     // degrees a second the asked-for climb moves
  float maxNoseUp = 24;     // degrees the nose may rise above the horizon
  float maxNoseDown = 28;   // degrees it may drop below
  float stallMargin = 4;    // degrees of angle of attack kept short of the stall
  float rotateAngle = 8;    // nose-up degrees for take-off with the stick pulled on the ground
  float heightHold = 0.4f;  // degrees of climb per metre below the height held with the stick centred

  // The attitude being flown to (degrees; bank positive right wing down, climb
  // positive up), for the HUD and tests.
  float targetBank() const { return bank_; }
  float targetClimb() const { return climb_; }

  void onFrame() override;
  void onDeactivate() override;

 private:
  // Roll and pitch inputs (-1..1, as AeroplaneController::move takes them) that
  // fly `plane` towards the attitude the stick asks for; the targets move on by `dt` first.
  float rollTowardsTarget(const AeroplaneController& plane, float stick, float dt);
  float pitchTowardsTarget(const AeroplaneController& plane, float stick, float dt);
  float pitchForTakeOff(const AeroplaneController& plane, float stick) const;
  // The input that turns the nose up at `degreesPerSecond` (negative: down).
  float pitchInputFor(const AeroplaneController& plane, float degreesPerSecond) const;

  float bank_ = 0, climb_ = 0;
  bool airborne_ = false;  // the targets follow the stick (else they start from the plane)
  bool holding_ = false;   // the stick is centred and the plane holds `held_`
  float held_ = 0;
  float speed_ = 0, speedRate_ = 0;  // forward speed last frame (m/s), and its smoothed rate of change
  bool speedValid_ = false;
  float pathError_ = 0;  // degrees-seconds the path has been below the climb asked for
};

}  // namespace kits
