/*
 * Gathers the parking spots once on the first frame, then after each frame's updates shows the
 * largest hold among the active ones.
 */
#include "game/common/mission/parking_hold_gauge.hpp"

#include <algorithm>

#include "engine/core/world.hpp"
#include "engine/data/registry.hpp"
#include "engine/ui/slider.hpp"
#include "game/common/mission/check_parking_spot_base.hpp"

namespace common {

ENGINE_REGISTER(ParkingHoldGauge, engine::Behaviour, "ParkingHoldGauge") {
  type.field("gauge", &ParkingHoldGauge::gauge).field("bar", &ParkingHoldGauge::bar);
}

void ParkingHoldGauge::onFirstFrame() {
  for (auto* spot : world().findObjectsOfType<CheckParkingSpotBase>(true)) spots_.emplace_back(spot);
}

// Spots that are gone or inactive are passed over; holds of 0.2 and 0.7 give 0.7.
float ParkingHoldGauge::holdOf(const std::vector<engine::Ref<CheckParkingSpotBase>>& spots) {
  float hold = 0;
  for (auto& spot : spots)
    if (spot && spot->object().activeInHierarchy()) hold = std::max(hold, spot->holdProgress());
  return hold;
}

void ParkingHoldGauge::onLateFrame() {
  const float hold = holdOf(spots_);
  // setActive is called only when the visibility changes; a hidden bar keeps its last value.
  if (gauge && gauge->activeSelf() != (hold > 0)) gauge->setActive(hold > 0);
  if (bar && hold > 0) bar->SetValue(hold);
}

}  // namespace common
