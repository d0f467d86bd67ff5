#pragma once
// Vont's landing zone (game/common/mission/activate_landing_base.hpp).

#include "game/common/mission/activate_landing_base.hpp"

namespace vont {

class Vont_ActivateLanding : public common::ActivateLandingBase {};

}  // namespace vont
