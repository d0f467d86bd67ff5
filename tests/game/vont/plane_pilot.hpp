#pragma once
// A pilot for the plane legs of the Vont levels, writing only virtual inputs: it takes
// off along the runway, then flies through the active objective's rings in order with
// banked turns, climbs and descents toward each ring's centre, and finally brings the
// plane down into the landing zone. Any other vehicle it leaves to the autopilot.

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "engine/core/scene_object.hpp"
#include "engine/input/virtual_input.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/common/mission/player_forms.hpp"
#include "game/vont/vont_game_manager.hpp"
#include "kits/plane/aeroplane_controller.hpp"

namespace vont_test {

class PlanePilot {
 public:
  // Height above the landing zone's floor the pilot descends to (the zone counts below its top).
  float landingHeight = 5;

  bool operator()(engine::SceneObject& p) {
    if (!common::isPlane(&p)) return false;
    auto* m = vont::Vont_GameManager::instance.get();
    auto* plane = p.get<kits::AeroplaneController>();
    auto* body = p.get<engine::Rigidbody>();
    if (!m || !plane || !body || !m->activeObjective) return true;
    auto& in = engine::VirtualInput::get();
    in.setAxis("Throttle", 1);

    engine::vec3 target;
    if (!nextRing(*m->activeObjective, target)) {  // the rings are done: down into the landing zone
      target = landingZone(*m->activeObjective).position();
      target.y += landingHeight;
    }
    const engine::vec3 pos = p.position();
    const engine::vec3 to = target - pos;
    const float flat = std::max(1.0f, std::hypot(to.x, to.z));
    const float error = turn(heading(p.forward()), heading(to));

    if (plane->grounded()) {  // the take-off run: straight down the runway, nose up at speed
      in.setAxis("Yaw", std::clamp(error / 30.0f, -1.0f, 1.0f));
      in.setAxis("Vertical", plane->forwardSpeed() > 28 ? -0.7f : 0.0f);
      return true;
    }
    // Climb or descend along the line to the target; positive "Vertical" pushes the nose down.
    // The line to the target, steepened when far so the height is won early.
    // Coming in to land: straight down the line, throttled back on the final stretch.
    const bool down = landing(*m);
    float pathWanted = std::clamp(glm::degrees(std::atan2(to.y, down ? flat : std::min(flat, 120.0f))), -maxDescent, maxClimb);
    // Keep clear of the ground (and the roofs) until the final stretch.
    if (const float agl = plane->altitude(); agl < 15 && !(down && flat < 150))
      pathWanted = std::max(pathWanted, (15 - agl) * 0.8f);
    if (down && flat < 300 && plane->forwardSpeed() > 45) in.setAxis("Throttle", -1);
    const engine::vec3 v = body->velocity();
    const float path = glm::degrees(std::asin(std::clamp(v.y / std::max(1.0f, glm::length(v)), -1.0f, 1.0f)));
    in.setAxis("Vertical", std::clamp((path - pathWanted) / 12.0f, -1.0f, 1.0f));
    // Bank into the turn, less while sinking below the wanted path or slow; the rudder helps a little.
    const float sinking = std::clamp((pathWanted - path) / 15.0f, 0.0f, 0.7f);
    const float slow = std::clamp((plane->forwardSpeed() - 25.0f) / 15.0f, 0.2f, 1.0f);
    const float limit = maxBank * (1 - sinking) * slow;
    const float bankWanted = std::clamp(error * 1.2f, -limit, limit);
    const float bank = -glm::degrees(std::asin(std::clamp(p.right().y, -1.0f, 1.0f)));  // positive: right wing down
    in.setAxis("Horizontal", std::clamp((bankWanted - bank) / 25.0f, -1.0f, 1.0f));
    in.setAxis("Yaw", std::clamp(error / 30.0f, -0.5f, 0.5f));
    return true;
  }

  float maxBank = 60, maxClimb = 12, maxDescent = 10;

 private:
  static float heading(engine::vec3 v) { return glm::degrees(std::atan2(v.x, v.z)); }
  static float turn(float from, float to) { return std::fmod(to - from + 540.0f, 360.0f) - 180.0f; }
  static bool isRing(const engine::SceneObject& o) { return o.compareTag("Rings"); }
  // What follows the rings inside the objective (the landing zone), else the objective itself.
  static engine::SceneObject& landingZone(engine::SceneObject& objective) {
    for (size_t i = 0; i < objective.childCount(); ++i)
      if (engine::SceneObject* c = objective.child(i); c && !isRing(*c)) return *c;
    return objective;
  }
  static bool landing(const vont::Vont_GameManager& m) {
    if (!m.activeObjective) return false;
    for (size_t i = 0; i < m.activeObjective->childCount(); ++i)
      if (isRing(*m.activeObjective->child(i)) && m.activeObjective->child(i)->activeSelf()) return false;
    return true;
  }

  // The first ring of the objective not yet passed: a passed ring goes inactive; the next
  // one shows a second later, so a ring never seen active is still ahead.
  bool nextRing(engine::SceneObject& objective, engine::vec3& out) {
    for (size_t i = 0; i < objective.childCount(); ++i) {
      engine::SceneObject* r = objective.child(i);
      if (!r || !isRing(*r)) continue;
      const std::string key = objective.name + "/" + r->name;
      if (r->activeSelf()) {
        seen_.insert(key);
      } else if (seen_.count(key)) {
        continue;
      }
      out = r->position();
      return true;
    }
    return false;
  }

  std::set<std::string> seen_;
};

}  // namespace vont_test
