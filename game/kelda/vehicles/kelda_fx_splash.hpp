#pragma once
// On a launched object: each collision hides its mesh, stops its trail, plays
// its splash and removes the object 2 s later.

#include "engine/core/component.hpp"
#include "engine/fx/particle_effect.hpp"
#include "engine/physics/collision.hpp"

namespace engine {
class MeshRenderer;
class Rigidbody;
}  // namespace engine

namespace kelda {

class Kelda_FxSplash : public engine::Behaviour {
 public:
  static constexpr float kRemoveAfter = 2;

  engine::Ref<engine::Rigidbody> rb;
  engine::Ref<engine::ParticleEffect> Ps_Splash, Ps_Trail;
  engine::Ref<engine::MeshRenderer> mh;

  void onFirstFrame() override;
  void onCollision(const engine::Collision& collision) override;

  void DestroyFx();
};

}  // namespace kelda
