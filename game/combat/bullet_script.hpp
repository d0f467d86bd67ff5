#pragma once
// The player's bullet stream: a behaviour on the particle effect that emits
// the bullets. Each time particles of the effect hit an object, the hit is
// handled once, however many particles struck: the game's targets take
// `damage`, then the hit effect (if any) jumps to the first particle's hit
// point, turns its forward axis out of the struck surface and plays, so its
// sparks fly off the surface. Each game derives its copy with its own targets and event
// buffer.

#include <span>

#include "engine/core/component.hpp"
#include "engine/fx/particle_effect.hpp"

namespace combat {

class BulletScript : public engine::Behaviour {
 public:
  float damage = 0;
  engine::Ref<engine::SceneObject> hitEffect;  // carries a particle effect; optional
  engine::Ref<engine::ParticleEffect> part;    // the effect on the same object

  void onFirstFrame() override;
  void onParticleHit(engine::SceneObject& struck, std::span<const engine::ParticleHit> hits) override;
  // Out of the struck surface (its normal); back along the shot when the
  // surface gave none; zero when neither is known.
  static engine::vec3 sparkDirection(const engine::ParticleHit& hit);

 protected:
  BulletScript() = default;
  BulletScript(const BulletScript&) = default;

  // The game's event buffer is made once, on the first frame.
  virtual void createCollisionEvents() = 0;
  // This frame's collision events of `part` with `struck`, in the game's buffer.
  virtual std::span<const engine::ParticleHit> fetchCollisionEvents(const engine::SceneObject& struck) = 0;
  // The game's handling of a hit on `struck`; false ends the hit handling.
  virtual bool applyHit(engine::SceneObject& struck) = 0;
};

}  // namespace combat
