#pragma once
// A traffic car that the player can destroy in free roam. Hits arrive by name
// ("ReduceEnemyHealth") from the guns, the robot's shots and explosions; when
// its health runs out it counts as a kill of a running car mission, or else
// earns 100 points, explodes, and is parked far away out of sight with 50
// health. A damageable car that another traffic car drives into stops being
// damageable a second later.

#include "engine/core/component.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/data/codec.hpp"

namespace vont {

class CarDamage : public engine::Behaviour {
 public:
  static constexpr int kKillPoints = 100;
  static constexpr float kBlastLifetime = 1.5f;
  static constexpr float kHealthWhenParked = 50;
  static constexpr float kTrafficTouchDelay = 1;
  static constexpr engine::vec3 kParking{50000, 50000, 50000};

  float health = 40;
  engine::TemplateRef blast;  // optional
  bool dead = false;
  engine::Ref<engine::SceneObject> car;  // hidden and moved away on death

  void ReduceEnemyHealth(float damage);
  void onTriggerEnter(engine::Collider& other) override;
};

}  // namespace vont
