#pragma once
#include "engine/core/clock.hpp"
#include "engine/render/mesh.hpp"
