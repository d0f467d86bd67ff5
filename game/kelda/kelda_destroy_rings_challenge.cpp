/*
 * Registers Kelda's ring remover by name, described through the shared remover.
 */
#include "game/kelda/kelda_destroy_rings_challenge.hpp"

namespace kelda {

ENGINE_REGISTER(Kelda_DestroyRingsChallenge, engine::Behaviour, "Kelda_DestroyRingsChallenge") { common::DestroyRingsChallenge::describe(type); }

}  // namespace kelda
