#pragma once
#include "game/launch/catalogue.hpp"
#include "game/combat/aim.hpp"
#include "game/vont/vont_game_manager.hpp"
