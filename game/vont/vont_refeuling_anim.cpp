/*
 * Registers Vont_RefeulingAnim; the description comes from its shared base.
 */
#include "game/vont/vont_refeuling_anim.hpp"

namespace vont {

ENGINE_REGISTER(Vont_RefeulingAnim, engine::Behaviour, "Vont_RefeulingAnim") { Vont_RefeulingAnim::describe(type); }

}  // namespace vont
