#pragma once
// Boarding trigger on a mission car: the robot walking into it completes the
// objective, provided the advance latch is already up.

#include "game/common/mission/enter_car_base.hpp"
#include "game/vont/vont_game_manager.hpp"

namespace vont {

class Vont_EnterCar : public common::EnterCarBase<Vont_GameManager> {};

}  // namespace vont
