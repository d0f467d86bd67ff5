/*
 * Registers Kelda's landing zone by name, described through its shared base.
 */
#include "game/kelda/kelda_activate_landing.hpp"

namespace kelda {

ENGINE_REGISTER(Kelda_ActivateLanding, engine::Behaviour, "Kelda_ActivateLanding") { Kelda_ActivateLanding::describe(type); }

}  // namespace kelda
