#pragma once
// Kelda's ring remover: the shared one-ring remover (game/common/destroy_rings_challenge.hpp).

#include "game/common/destroy_rings_challenge.hpp"

namespace kelda {

class Kelda_DestroyRingsChallenge : public common::DestroyRingsChallenge {};

}  // namespace kelda
