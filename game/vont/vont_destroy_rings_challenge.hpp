#pragma once
// Vont's ring remover: the shared one-ring remover (game/common/destroy_rings_challenge.hpp).

#include "game/common/destroy_rings_challenge.hpp"

namespace vont {

class Vont_DestroyRingsChallenge : public common::DestroyRingsChallenge {};

}  // namespace vont
