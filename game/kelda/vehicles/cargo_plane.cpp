/*
 * Drives the cargo plane's gear through a pair of animator bools and its ramp through one clip
 * played either way. In the demo, LandingMode and TakeOffMode start each other in turn, each
 * ending as it does so, which makes a 10 s cycle with no end condition of its own.
 */
#include "game/kelda/vehicles/cargo_plane.hpp"

#include "engine/anim/animator.hpp"
#include "engine/anim/legacy_animation.hpp"

namespace kelda {

void CargoPlane::onFirstFrame() {
  if (DemoStart) startRoutine(LandingMode());
}

void CargoPlane::GearUp() {
  if (!LocalAnimator) return;
  // GearUp and GearDown each set one bool and clear the other, so the two are not left true
  // together.
  LocalAnimator->setBool("GearUp", true);
  LocalAnimator->setBool("GearDown", false);
}

void CargoPlane::GearDown() {
  if (!LocalAnimator) return;
  LocalAnimator->setBool("GearDown", true);
  LocalAnimator->setBool("GearUp", false);
}

void CargoPlane::OpenDoors() {
  if (!RampDoors) return;
  if (engine::LegacyAnimation::State* ramp = RampDoors->state(kRampClip)) {
    ramp->speed = 1;
    ramp->time = 0;
    RampDoors->play(kRampClip);
  }
}

void CargoPlane::CloseDoors() {
  if (!RampDoors) return;
  if (engine::LegacyAnimation::State* ramp = RampDoors->state(kRampClip)) {
    ramp->speed = -1;
    // Played backwards, the clip must start at its end; from time 0 it would have nothing left to
    // play.
    ramp->time = ramp->length();
    RampDoors->play(kRampClip);
  }
}

engine::Routine CargoPlane::LandingMode() {
  OpenDoors();
  GearDown();
  co_await engine::seconds(kDemoSeconds);
  startRoutine(TakeOffMode());
}

engine::Routine CargoPlane::TakeOffMode() {
  GearUp();
  CloseDoors();
  co_await engine::seconds(kDemoSeconds);
  startRoutine(LandingMode());
}

}  // namespace kelda
