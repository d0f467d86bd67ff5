/*
 * Registers the bullet by name, adding no fields of its own.
 */
#include "game/vont/combat/vont_mover_bullet.hpp"

#include "engine/data/registry.hpp"

namespace vont {

ENGINE_REGISTER(Vont_MoverBullet, combat::MoverBullet, "Vont_MoverBullet") {}

}  // namespace vont
