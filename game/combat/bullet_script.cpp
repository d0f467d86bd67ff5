#include "game/combat/bullet_script.hpp"

#include "engine/data/registry.hpp"

namespace combat {

ENGINE_REGISTER(BulletScript, engine::Behaviour, "BulletScript") {
  type.field("damage", &BulletScript::damage).field("hitEffect", &BulletScript::hitEffect).field("part", &BulletScript::part);
}

void BulletScript::onFirstFrame() {
  part = object().get<engine::ParticleEffect>();
  createCollisionEvents();
}

void BulletScript::onParticleHit(engine::SceneObject& struck, std::span<const engine::ParticleHit> hits) {
  std::span<const engine::ParticleHit> events = fetchCollisionEvents(struck);
  if (events.empty()) events = hits;
  if (!applyHit(struck)) return;
  if (!hitEffect || events.empty()) return;
  hitEffect->setPosition(events.front().intersection);
  if (auto* effect = hitEffect->get<engine::ParticleEffect>()) effect->play();
}

}  // namespace combat
