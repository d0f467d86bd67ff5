#pragma once
#include "game/common/mission/objective.hpp"
#include <game/vont/vont_forms.hpp>
