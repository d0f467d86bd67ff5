#pragma once
// Vont's parking spot. A car or bike that stays 2 s is snapped onto the spot,
// its driver figure and joints switched off, and 0.6 s later the objective
// completes; in a level with the carrier truck the first two parked vehicles are
// loaded onto the truck. Its guide arrow hides while it is parked and shows again
// when it drives on to a next objective.

#include "game/common/mission/check_parking_spot_base.hpp"

namespace vont {

class Vont_CheckParkingSpot : public common::CheckParkingSpotBase {
 public:
  void Park();
  void NewObjective();
};

}  // namespace vont
