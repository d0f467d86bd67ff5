#pragma once
// Vont's refuelling spot (game/common/mission/refeuling_anim_base.hpp).

#include "game/common/mission/refeuling_anim_base.hpp"
#include "game/vont/vont_game_manager.hpp"

namespace vont {

class Vont_RefeulingAnim : public common::RefeulingAnimBase<Vont_GameManager> {};

}  // namespace vont
