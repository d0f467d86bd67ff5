#pragma once
// A boost pickup of the Vont manager's free roam: a gun pickup (the weapons
// for 20 s, restarted by every pickup) or, with isNOS, a nitrous pickup (the
// nitrous button for 20 s) that only a vehicle takes: the walking robot
// ("CharPlayer") gets the guns from it instead. The pickup plays its own sound,
// stops taking contacts at once and is removed half a second later.

#include "engine/core/component.hpp"

namespace vont {

class EnableGuns : public engine::Behaviour {
 public:
  static constexpr float kRemoveAfter = 0.5f;

  bool isNOS = false;

  void onTriggerEnter(engine::Collider& other) override;

 private:
  bool used_ = false;
};

}  // namespace vont
