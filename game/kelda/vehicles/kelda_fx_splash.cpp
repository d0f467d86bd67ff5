/*
 * Turns a collision into a splash: the mesh and trail go at once, and the object itself follows
 * after a delay. The body and mesh references are looked up on the object in the first frame,
 * replacing any values the fields held.
 */
#include "game/kelda/vehicles/kelda_fx_splash.hpp"

#include "engine/core/world.hpp"
#include "engine/data/registry.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/mesh_renderer.hpp"

namespace kelda {

ENGINE_REGISTER(Kelda_FxSplash, engine::Behaviour, "Kelda_FxSplash") {
  type.field("rb", &Kelda_FxSplash::rb)
      .field("Ps_Splash", &Kelda_FxSplash::Ps_Splash)
      .field("Ps_Trail", &Kelda_FxSplash::Ps_Trail)
      .field("mh", &Kelda_FxSplash::mh)
      .method("DestroyFx", &Kelda_FxSplash::DestroyFx);
}

void Kelda_FxSplash::onFirstFrame() {
  rb = object().get<engine::Rigidbody>();
  mh = object().get<engine::MeshRenderer>();
}

void Kelda_FxSplash::onCollision(const engine::Collision&) {
  if (mh) mh->setEnabled(false);
  if (Ps_Trail) Ps_Trail->stop();
  if (Ps_Splash) Ps_Splash->play();
  // The object outlives its hidden mesh by 2 s, which leaves effects attached to it time to play.
  invoke("DestroyFx", kRemoveAfter);
}

void Kelda_FxSplash::DestroyFx() { world().destroy(object()); }

}  // namespace kelda
