#pragma once
// An enemy ship (tagged "Ship", a child of its objective) that shots wear
// down. At 0 health or less it dies once: it stops being solid, leaves its
// objective, asks the manager to count again, blows up (the blast copy is
// removed after 2 s) and is removed itself 2.2 s later; hits meanwhile only
// lower its health.

#include "engine/core/component.hpp"
#include "engine/data/codec.hpp"

namespace orvex {

class Orvex_EnemyHealth : public engine::Behaviour {
 public:
  static constexpr float kRemoveAfter = 2.2f;

  float enemyHealth = 0;
  engine::TemplateRef blast;
  bool dead = false;

  void ReduceEnemyHealth(float damage);
};

}  // namespace orvex
