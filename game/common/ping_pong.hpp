#pragma once
// Pulses its object's scale between its own and 1.1 times, back and forth for ever.

#include "engine/core/component.hpp"

namespace common {

class PingPong : public engine::Behaviour {
 public:
  void onFirstFrame() override;
};

}  // namespace common
