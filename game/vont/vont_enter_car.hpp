#pragma once
// Boarding trigger on a mission car: the robot walking into it completes the
// objective, provided the advance latch is already up.

#include "game/common/mission/enter_car_base.hpp"

namespace vont {

class Vont_EnterCar : public common::EnterCarBase {};

}  // namespace vont
