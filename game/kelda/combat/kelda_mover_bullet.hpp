#pragma once
// Kelda's simple bullet.

#include "game/combat/mover_bullet.hpp"

namespace kelda {

class Kelda_MoverBullet : public combat::MoverBullet {};

}  // namespace kelda
