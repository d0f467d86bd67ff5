#pragma once
// Boarding trigger on a Kelda car: the robot walking into it completes the
// objective 0.1 s later, provided the advance latch is already up.

#include "game/common/mission/enter_car_base.hpp"

namespace kelda {

class Kelda_EnterCar : public common::EnterCarBase {};

}  // namespace kelda
