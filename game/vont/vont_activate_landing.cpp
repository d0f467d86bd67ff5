/*
 * Registers the landing zone type with the description from its base.
 */
#include "game/vont/vont_activate_landing.hpp"

namespace vont {

ENGINE_REGISTER(Vont_ActivateLanding, engine::Behaviour, "Vont_ActivateLanding") {
  Vont_ActivateLanding::describe(type);
}

}  // namespace vont
