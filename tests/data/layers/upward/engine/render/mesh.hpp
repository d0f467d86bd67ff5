#pragma once
#include <epoxy/gl.h>
#include "engine/data/table.hpp"
// #include "kits/car/car.hpp" is only a comment
#include "kits/car/car.hpp"
