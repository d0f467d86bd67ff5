#pragma once
// Vont's refuelling spot (game/common/mission/refeuling_anim_base.hpp).

#include "game/common/mission/refeuling_anim_base.hpp"

namespace vont {

class Vont_RefeulingAnim : public common::RefeulingAnimBase {};

}  // namespace vont
