#pragma once
// Vont's simple bullet.

#include "game/combat/mover_bullet.hpp"

namespace vont {

class Vont_MoverBullet : public combat::MoverBullet {};

}  // namespace vont
