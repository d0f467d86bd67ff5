#pragma once
// Kelda's parking spot. A car, ship or plane that stays 2 s has its controls
// taken; on a carrier-truck spot (parkInDummy) it is loaded onto the level's
// truck at the spot's position; 0.6 s later the objective completes, and the
// truck leaves the scene once two vehicles are on it.

#include "game/common/mission/check_parking_spot_base.hpp"

namespace kelda {

class Kelda_CheckParkingSpot : public common::CheckParkingSpotBase {
 public:
  bool parkInDummy = false;

  void Park();
  void NewObjective();
};

}  // namespace kelda
