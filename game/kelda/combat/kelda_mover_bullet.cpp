/*
 * Registers Kelda's bullet by name; its behaviour is inherited from combat::MoverBullet.
 */
#include "game/kelda/combat/kelda_mover_bullet.hpp"

#include "engine/data/registry.hpp"

namespace kelda {

ENGINE_REGISTER(Kelda_MoverBullet, combat::MoverBullet, "Kelda_MoverBullet") {}

}  // namespace kelda
