/*
 * Answers a particle strike by letting the game apply the hit and, if it agrees, playing the hit
 * effect at the first hit point.
 */
#include "game/combat/bullet_script.hpp"

#include "engine/core/math.hpp"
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
  // The game's buffer may hold nothing for this object; the hits passed in then give the position
  // and direction.
  if (events.empty()) events = hits;
  if (!applyHit(struck)) return;
  if (!hitEffect || events.empty()) return;
  const engine::ParticleHit& hit = events.front();
  hitEffect->setPosition(hit.intersection);
  // A zero direction gives nothing to look along, so the effect keeps its earlier rotation.
  if (engine::vec3 out = sparkDirection(hit); out != engine::vec3(0)) hitEffect->setRotation(engine::lookRotation(out));
  if (auto* effect = hitEffect->get<engine::ParticleEffect>()) effect->play();
}

engine::vec3 BulletScript::sparkDirection(const engine::ParticleHit& hit) {
  if (glm::length(hit.normal) > 1e-4f) return glm::normalize(hit.normal);
  if (glm::length(hit.velocity) > 1e-4f) return -glm::normalize(hit.velocity);
  return engine::vec3(0);
}

}  // namespace combat
