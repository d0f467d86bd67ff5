/*
 * Registers the type by name; it adds no fields or behaviour to MoverBullet.
 */
#include "game/combat/vont_mover_bullet.hpp"

#include "engine/data/registry.hpp"

namespace combat {

ENGINE_REGISTER(Vont_MoverBullet, MoverBullet, "Vont_MoverBullet") {}

}  // namespace combat
