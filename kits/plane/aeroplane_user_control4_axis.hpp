#pragma once
// The plane's player input: "Horizontal" rolls, "Vertical" pitches (positive
// pushes the nose down), "Yaw" yaws, "Throttle" above zero opens and below
// zero closes the throttle (held keys "Sprint" and "Crouch" do the same), and
// "Handbrake" is the air brake. Its enabled flag is the plane's input on/off:
// disabled, it leaves the controls centred and the throttle where it was.
//
// A stick (an analogue axis) asks for a roll or pitch rate, as much as it is
// pushed. Keys (a key-like axis: only 0 and ±1) would make that all or nothing,
// so in the air they set attitude targets instead: holding roll leans the
// target bank over at `bankRate` up to `maxBank`, holding pitch raises or lowers
// the target climb angle at `climbRate` up to `maxClimb` / `maxDive`, and a
// released key brings its target back to level flight at the same rate. A tap
// tilts the plane a little, holding tilts it more, letting go levels it out.
// The plane is flown towards the targets through its ordinary rate controls.

#include "engine/core/component.hpp"

namespace kits {

class AeroplaneController;

class AeroplaneUserControl4Axis : public engine::Behaviour {
 public:
  float throttleSpeed = 0.6f;  // throttle units a second at full input

  // Key-like input in the air.
  float maxBank = 45;     // degrees of bank with a roll key held
  float bankRate = 60;    // degrees a second the target bank moves
  float maxClimb = 15;    // degrees of climb with the pull-up key held
  float maxDive = 20;     // degrees of descent with the push-down key held
  float climbRate = 20;   // degrees a second the target climb angle moves
  float pitchDamping = 0.03f;  // pitch input per degree a second the nose rises or falls

  // The attitude being flown to with key-like input (degrees; bank positive
  // right wing down, climb positive nose up), for the HUD and tests.
  float targetBank() const { return bank_; }
  float targetClimb() const { return climb_; }

  void onFrame() override;
  void onDeactivate() override;

 private:
  // Roll and pitch inputs (-1..1, as AeroplaneController::move takes them) that
  // fly `plane` towards the attitude targets, which move on by `dt` first.
  float rollTowardsTarget(const AeroplaneController& plane, float key, float dt);
  float pitchTowardsTarget(const AeroplaneController& plane, float key, float dt);

  float target_ = -1;  // the throttle being asked for; -1 before the first frame
  float bank_ = 0, climb_ = 0;
  bool bankHeld_ = false, climbHeld_ = false;  // the targets follow the keys (else they start from the plane)
  float nose_ = 0;           // degrees the nose was above the horizon last frame
  bool noseValid_ = false;
};

}  // namespace kits
