#pragma once
// The throttle lever on screen: on the plane set's gauge slider, it shows
// where the lever of the plane the player flies stands (0 closed, 1 open),
// so the lever that THR + / THR - and Page Up / Page Down move is seen
// between presses. With no plane in hand the gauge shows a closed lever.

#include "engine/core/component.hpp"

namespace orvex {

class Orvex_ThrottleGauge : public engine::Behaviour {
 public:
  void onFrame() override;
};

}  // namespace orvex
