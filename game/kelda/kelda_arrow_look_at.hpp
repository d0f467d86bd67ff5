#pragma once
// A guide arrow that turns, every physics step, to look at the Kelda manager's
// objective in progress.

#include "engine/core/component.hpp"

namespace kelda {

class Kelda_ArrowLookAt : public engine::Behaviour {
 public:
  void onPhysicsStep() override;
};

}  // namespace kelda
