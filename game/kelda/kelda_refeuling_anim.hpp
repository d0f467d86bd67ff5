#pragma once
// Kelda's refuelling spot (game/common/mission/refeuling_anim_base.hpp).

#include "game/common/mission/refeuling_anim_base.hpp"

namespace kelda {

class Kelda_RefeulingAnim : public common::RefeulingAnimBase {};

}  // namespace kelda
