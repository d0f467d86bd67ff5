#pragma once
#include "game/common/mission/objective.hpp"
#include "../vont/vont_game_manager.hpp"
