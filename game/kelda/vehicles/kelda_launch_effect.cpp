/*
 * Creates an object from one of two templates, fixes it to the launcher's pose and pushes it off.
 * Both public launches set the time scale first and then share Launch, which ends in LaunchFX; rb
 * and mh carry the new object's parts between those two and are overwritten by the next launch.
 */
#include "game/kelda/vehicles/kelda_launch_effect.hpp"

#include "engine/core/world.hpp"
#include "engine/data/registry.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/mesh_renderer.hpp"

namespace kelda {

ENGINE_REGISTER(Kelda_LaunchEffect, engine::Behaviour, "Kelda_LaunchEffect") {
  using L = Kelda_LaunchEffect;
  type.field("thrust", &L::thrust)
      .field("Dir", &L::Dir)
      .field("rb", &L::rb)
      .field("FxPrefabLOW", &L::FxPrefabLOW)
      .field("FxPrefabHIGH", &L::FxPrefabHIGH)
      .field("Anim", &L::Anim)
      .field("mh", &L::mh)
      .field("Ps", &L::Ps)
      .method("LaunchSlow", &L::LaunchSlow)
      .method("LaunchNormal", &L::LaunchNormal)
      .method("HideSplash", &L::HideSplash);
}

void Kelda_LaunchEffect::onFirstFrame() { invoke("HideSplash", kHideSplashAfter); }

void Kelda_LaunchEffect::HideSplash() {
  if (Anim) Anim->setActive(false);
}

void Kelda_LaunchEffect::LaunchSlow(int _Quality) {
  world().time.timeScale = 0.5f;
  Launch(_Quality);
}

void Kelda_LaunchEffect::LaunchNormal(int _Quality) {
  world().time.timeScale = 1;
  Launch(_Quality);
}

void Kelda_LaunchEffect::Launch(int _Quality) {
  // Any value but 0 picks the high-quality template. An empty choice does not fall back to the
  // other one: nothing is launched, though the time scale has already changed.
  const engine::TemplateRef& original = _Quality != 0 ? FxPrefabHIGH : FxPrefabLOW;
  if (!original) return;
  engine::SceneObject* launched = world().instantiate(original.root(), engine::vec3(0), engine::quat(1, 0, 0, 0));
  if (!launched) return;
  // The parent comes first because the local position and angles below are measured from it.
  launched->setParent(&object());
  launched->setLocalPosition(engine::vec3(0));
  launched->setLocalEulerAngles(kLaunchAngles);
  rb = launched->get<engine::Rigidbody>();
  mh = launched->get<engine::MeshRenderer>();
  LaunchFX();
}

void Kelda_LaunchEffect::LaunchFX() {
  if (mh) mh->setEnabled(true);
  // Dir is not normalised, so its length counts: (0, 0, 2) with a thrust of 10 pushes by (0, 0,
  // 20).
  if (rb) rb->addForce(Dir * thrust);
}

}  // namespace kelda
