#pragma once
#include <vector>
#include "engine/core/time.hpp"
#include "engine/data/codec.hpp"
