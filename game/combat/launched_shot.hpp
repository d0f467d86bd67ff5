#pragma once
// A shot launched once from a template: on its first frame it schedules its
// own removal `Lifetime` seconds later and gets one push of `Speed` along its
// forward direction; from then on the physics flies it. What ends its flight
// is up to the kind of shot.

#include <optional>

#include "engine/core/component.hpp"
#include "engine/data/codec.hpp"

namespace engine {
struct ContactPoint;
}

namespace combat {

class LaunchedShot : public engine::Behaviour {
 public:
  int Lifetime = 0;  // seconds
  float Speed = 80;  // size of the launch impulse
  float damage = 10;
  engine::TemplateRef collisionEffect;  // placed where the shot ends; optional

  void onFirstFrame() override;

  // Where the shot was when it was launched (its first frame): where its
  // shooter stood, for telling the player where a hit came from.
  std::optional<engine::vec3> launchedFrom() const { return launchedFrom_; }

 protected:
  LaunchedShot() = default;
  LaunchedShot(const LaunchedShot&) = default;

  // Places collisionEffect at the pose (removed 2 s later), when it is set.
  void placeEffect(engine::vec3 position, engine::quat rotation);

 private:
  std::optional<engine::vec3> launchedFrom_;
};

}  // namespace combat
