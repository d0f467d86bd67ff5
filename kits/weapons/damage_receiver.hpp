#pragma once
// Health of a traffic car: hits through "ReduceEnemyHealth" take whole
// points; below half it smokes (a child ParticleEffect named "Smoke"), below a
// quarter it burns ("Fire"), and at 0 it becomes a wreck: "Explosion" plays,
// the child "Wreck" (if any) replaces the child "Body", its CarController and
// similar drivers stop, and it takes no more damage.

#include "engine/core/component.hpp"
#include "kits/weapons/send_damage.hpp"

namespace kits {

class DamageReceiver : public engine::Behaviour {
 public:
  int health = 100;

  void ReduceEnemyHealth(int damage);
  bool smoking() const { return smoking_; }
  bool burning() const { return burning_; }
  bool wrecked() const { return wrecked_; }

  void onCreate() override;

 private:
  void setEffect(const char* child, bool on);
  int maxHealth_ = 100;
  bool smoking_ = false, burning_ = false, wrecked_ = false;
};

}  // namespace kits
