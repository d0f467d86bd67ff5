/*
 * Registers the refuelling component under its Kelda name, using the inherited description.
 */
#include "game/kelda/kelda_refeuling_anim.hpp"

namespace kelda {

ENGINE_REGISTER(Kelda_RefeulingAnim, engine::Behaviour, "Kelda_RefeulingAnim") { Kelda_RefeulingAnim::describe(type); }

}  // namespace kelda
