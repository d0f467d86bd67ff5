#pragma once
#include <SDL2/SDL.h>
#include "game/vont/vont_game_manager.hpp"
#include "game/kelda/kelda_game_manager.hpp"
