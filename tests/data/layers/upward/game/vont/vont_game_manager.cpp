#include "game/vont/vont_game_manager.hpp"
#include <SDL2/SDL.h>
