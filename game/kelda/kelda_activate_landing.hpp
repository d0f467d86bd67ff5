#pragma once
// Kelda's landing zone (game/common/mission/activate_landing_base.hpp).

#include "game/common/mission/activate_landing_base.hpp"

namespace kelda {

class Kelda_ActivateLanding : public common::ActivateLandingBase {};

}  // namespace kelda
