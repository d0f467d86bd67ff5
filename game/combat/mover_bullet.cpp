/*
 * Any trigger entry removes the bullet; the launch and the timed removal come from LaunchedShot.
 */
#include "game/combat/mover_bullet.hpp"

#include "engine/core/world.hpp"
#include "engine/data/registry.hpp"

namespace combat {

ENGINE_REGISTER(MoverBullet, LaunchedShot, "MoverBullet") {}

void MoverBullet::onTriggerEnter(engine::Collider&) { world().destroy(object()); }

}  // namespace combat
