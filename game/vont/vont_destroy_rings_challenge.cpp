/*
 * Registers the shared ring remover under Vont's name, reusing the shared field description.
 */
#include "game/vont/vont_destroy_rings_challenge.hpp"

namespace vont {

ENGINE_REGISTER(Vont_DestroyRingsChallenge, engine::Behaviour, "Vont_DestroyRingsChallenge") {
  common::DestroyRingsChallenge::describe(type);
}

}  // namespace vont
