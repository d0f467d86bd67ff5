#pragma once
// The health of an enemy vehicle: hits lower it and the floating bar shows it;
// at 0 the bar goes, the blast is placed when asked for and the minimap marker
// is hidden. Each game derives its copy and says what follows the death.

#include "engine/core/component.hpp"
#include "engine/data/codec.hpp"
#include "engine/ui/slider.hpp"

namespace combat {

class EnemyDamage : public engine::Behaviour {
 public:
  float enemyHealth = 0;
  engine::Ref<engine::SceneObject> mainCanvas;
  engine::Ref<engine::Slider> healthSlider;
  engine::TemplateRef blast;
  bool useBlastOnDeath = false;

  void ReduceEnemyHealth(float damage);

 protected:
  EnemyDamage() = default;
  EnemyDamage(const EnemyDamage&) = default;

  // The game's steps after the common death steps: bookkeeping and removal.
  virtual void died() = 0;
};

}  // namespace combat
