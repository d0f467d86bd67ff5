#pragma once
// Vont's simple bullet.

#include "game/combat/mover_bullet.hpp"

namespace combat {

class Vont_MoverBullet : public MoverBullet {};

}  // namespace combat
