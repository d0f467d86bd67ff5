#pragma once
#include "kits/car/car.hpp"
#include "game/common/mission/objective.hpp"
