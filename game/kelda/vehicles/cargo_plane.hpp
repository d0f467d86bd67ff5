#pragma once
// The cargo plane's landing gear and rear ramp doors. The gear follows the
// animation bools "GearUp" and "GearDown"; the doors are the legacy clip
// "RampDoorsOpen", run backwards from its end to close them. With DemoStart the
// plane lands and takes off for show from its first frame: doors open and gear
// down, 5 s, gear up and doors closed, 5 s, and again.
//
// The scenes know the behaviour under two names (Kelda_C17Controller and
// C17Controller); both are this one.

#include "engine/anim/animator.hpp"
#include "engine/anim/legacy_animation.hpp"
#include "engine/core/component.hpp"
#include "engine/core/routine.hpp"
#include "engine/data/registry.hpp"
#include "game/common/member_of.hpp"

namespace kelda {

class CargoPlane : public engine::Behaviour {
 public:
  static constexpr float kDemoSeconds = 5;
  static constexpr const char* kRampClip = "RampDoorsOpen";

  engine::Ref<engine::Animator> LocalAnimator;
  engine::Ref<engine::LegacyAnimation> RampDoors;
  bool DemoStart = false;

  void onFirstFrame() override;

  void GearUp();
  void GearDown();
  void OpenDoors();
  void CloseDoors();

 protected:
  CargoPlane() = default;
  CargoPlane(const CargoPlane&) = default;

 private:
  engine::Routine LandingMode();
  engine::Routine TakeOffMode();
};

// Registers the shared fields and methods under their scene names.
template <class T>
void describeCargoPlane(engine::TypeBuilder<T>& type) {
  using common::memberOf;
  type.field("LocalAnimator", memberOf<T>(&CargoPlane::LocalAnimator))
      .field("RampDoors", memberOf<T>(&CargoPlane::RampDoors))
      .field("DemoStart", memberOf<T>(&CargoPlane::DemoStart))
      .method("GearUp", memberOf<T>(&CargoPlane::GearUp))
      .method("GearDown", memberOf<T>(&CargoPlane::GearDown))
      .method("OpenDoors", memberOf<T>(&CargoPlane::OpenDoors))
      .method("CloseDoors", memberOf<T>(&CargoPlane::CloseDoors));
}

}  // namespace kelda
