/*
 * Each late frame decides whether the arrow belongs to the active player, picks a spot of the
 * active objective and builds the arrow's rotation from it. aimFrom chooses the spot on top of
 * aimOf's plain order, leanFor gives the pitch, and faceTowards adds the roll last. Directions are
 * flattened to the ground first, so height differences affect neither the choice nor the lean.
 */
#include "game/common/mission/guide_arrow.hpp"

#include <algorithm>
#include <vector>

#include "engine/core/world.hpp"
#include "engine/data/registry.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/camera.hpp"
#include "game/common/mission/mission_manager.hpp"

namespace common {

ENGINE_REGISTER(GuideArrow, engine::Behaviour, "GuideArrow") { type.field("tilt", &GuideArrow::tilt); }

namespace {

bool hasTrigger(const engine::SceneObject& o) {
  // The search includes descendants, so a spot may carry its trigger on a nested object.
  for (auto* collider : o.getAllInChildren<engine::Collider>())
    if (collider->isTrigger && collider->enabled()) return true;
  return false;
}

engine::vec3 flat(engine::vec3 v) {
  v.y = 0;
  const float length = glm::length(v);
  // Below this length there is no usable direction; zero is returned instead of dividing, and
  // callers test for it.
  return length > 1e-4f ? v / length : engine::vec3(0);
}

// The camera the player sees the scene through: the topmost one drawing.
const engine::Camera* viewingCamera(engine::World& world) {
  const engine::Camera* top = nullptr;
  // With equal depths the later camera in the list wins.
  for (const engine::Camera* c : engine::ActiveList<engine::Camera>::of(world).items())
    if (!top || c->depth >= top->depth) top = c;
  return top;
}

bool isWithin(const engine::SceneObject& o, const engine::SceneObject* ancestor) {
  for (const engine::SceneObject* p = &o; p; p = p->parent())
    if (p == ancestor) return true;
  return false;
}

}  // namespace

const engine::SceneObject& GuideArrow::aimOf(const engine::SceneObject& objective) {
  if (objective.get<engine::Collider>()) return objective;  // a spot of its own: the pad itself
  const engine::SceneObject* firstActive = nullptr;
  for (size_t i = 0; i < objective.childCount(); ++i) {
    const engine::SceneObject* c = objective.child(i);
    // Switched-off children count as spots already done or not yet open.
    if (!c->activeSelf()) continue;
    if (hasTrigger(*c)) return *c;
    if (!firstActive) firstActive = c;
  }
  return firstActive ? *firstActive : objective;
}

const engine::SceneObject& GuideArrow::aimFrom(const engine::SceneObject& objective, engine::vec3 from,
                                                engine::vec3 heading) {
  const engine::SceneObject& inOrder = aimOf(objective);
  // Without a trigger there is nothing to fly past, so the choice of aimOf stands.
  if (&inOrder == &objective || !hasTrigger(inOrder)) return inOrder;
  std::vector<const engine::SceneObject*> spots;  // the triggers left, in the level's order
  for (size_t i = 0; i < objective.childCount(); ++i) {
    const engine::SceneObject* c = objective.child(i);
    if (c->activeSelf() && hasTrigger(*c)) spots.push_back(c);
  }
  const engine::vec3 ahead = flat(heading);
  auto isAhead = [&](const engine::SceneObject* s) { return glm::dot(flat(s->position() - from), ahead) > 0; };
  // Moves on only from a spot behind to a next one ahead. With A behind and B ahead it gives B;
  // with A and B behind and C ahead it stays on A, since B does not qualify.
  size_t k = 0;
  while (k + 1 < spots.size() && !isAhead(spots[k]) && isAhead(spots[k + 1])) ++k;
  return *spots[k];
}

float GuideArrow::leanFor(engine::vec3 toSpot, engine::vec3 view, float tilt) {
  const engine::vec3 a = flat(toSpot), b = flat(view);
  if (a == engine::vec3(0) || b == engine::vec3(0)) return tilt;
  // The dot product of two unit vectors is the cosine of the angle between them: with a tilt of
  // 30, a spot 60 degrees off the view leans 15, one square to the side 0.
  return tilt * std::clamp(glm::dot(a, b), -1.0f, 1.0f);
}

void GuideArrow::show(bool on) {
  // Only the children are switched, so the arrow's own object stays on to show them again later.
  for (size_t i = 0; i < object().childCount(); ++i)
    if (object().child(i)->activeSelf() != on) object().child(i)->setActive(on);
}

void GuideArrow::onLateFrame() {
  MissionManager* mission = MissionManager::current();
  const engine::SceneObject* player = mission ? mission->activePlayerObject() : nullptr;
  const engine::SceneObject* objective = mission ? mission->activeObjective.get() : nullptr;
  if (!player || !objective || !isWithin(object(), player) || mission->levelEnded()) {
    show(false);
    return;
  }
  show(true);
  const engine::vec3 from = object().position();
  // The spot is chosen from the player's place and heading, but the direction is measured from the
  // arrow itself.
  const engine::vec3 toSpot = aimFrom(*objective, player->position(), player->forward()).position() - from;
  engine::vec3 heading = flat(toSpot);
  // Directly over the spot there is no heading, so the arrow falls back to the player's, then to a
  // fixed one.
  if (heading == engine::vec3(0)) heading = flat(player->forward());
  if (heading == engine::vec3(0)) heading = engine::kForward;
  const engine::Camera* camera = viewingCamera(world());
  const engine::vec3 view = camera ? camera->object().forward() : player->forward();
  const float lean = leanFor(toSpot, view, tilt);
  // atan2 takes x first because yaw counts from +Z: a heading along +X gives 90 degrees.
  const engine::quat yaw = glm::angleAxis(std::atan2(heading.x, heading.z), engine::kUp);
  // +Z is the nose: a negative turn about the arrow's own x raises it.
  const engine::quat leaned = yaw * glm::angleAxis(glm::radians(-lean), engine::vec3(1, 0, 0));
  object().setRotation(camera ? faceTowards(leaned, camera->object().position() - from) : leaned);
}

engine::quat GuideArrow::faceTowards(engine::quat arrow, engine::vec3 toCamera) {
  // Roll about the nose until the flat face (the arrow's up) looks as nearly at
  // the camera as it can: a spot to the side would otherwise show the arrow
  // edge on, a bar with no tip.
  const engine::vec3 nose = arrow * engine::kForward;
  // Taking out the part along the nose leaves the direction a pure roll can reach.
  engine::vec3 face = toCamera - glm::dot(toCamera, nose) * nose;
  // The camera lies on the nose's line, so no roll is better than another.
  if (glm::length(face) < 1e-4f) return arrow;
  face = glm::normalize(face);
  const engine::vec3 right = glm::normalize(glm::cross(face, nose));
  return glm::quat_cast(glm::mat3(right, glm::cross(nose, right), nose));
}

}  // namespace common
