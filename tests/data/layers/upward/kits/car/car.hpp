#pragma once
#include <glm/glm.hpp>
#include "engine/render/mesh.hpp"
#include "engine_sound.hpp"
  #  include "game/common/mission/objective.hpp"
