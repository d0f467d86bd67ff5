#include "tests/support/vont_pilot.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>
#include <vector>

#include "engine/core/tappable.hpp"
#include "engine/core/world.hpp"
#include "engine/input/input_system.hpp"
#include "engine/input/pointer.hpp"
#include "engine/input/swipe_area.hpp"
#include "engine/input/virtual_input.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/ui/button.hpp"
#include "game/common/mission/player_forms.hpp"
#include "game/vont/vont_game_manager.hpp"
#include "game/vont/vont_player_controller.hpp"
#include "game/vont/vont_ui_manager.hpp"
#include "kits/bike/bike_controller.hpp"
#include "kits/car/car_controller.hpp"
#include "kits/character/third_person_user_control.hpp"
#include "kits/plane/aeroplane_controller.hpp"
#include "kits/waypoints/waypoint_path.hpp"
#include "tests/support/vont_playthrough.hpp"

namespace vont_pilot {

using engine::vec3;

namespace {

vec3 flat(vec3 v) {
  v.y = 0;
  const float len = glm::length(v);
  return len > 1e-4f ? v / len : vec3(0);
}

}  // namespace

float turnAngle(vec3 heading, vec3 towards) {
  const vec3 a = flat(heading), b = flat(towards);
  if (glm::length(a) < 0.5f || glm::length(b) < 0.5f) return 0;
  const vec3 right(a.z, 0, -a.x);
  return glm::degrees(std::atan2(glm::dot(b, right), glm::dot(b, a)));
}

PlaneControls flyTowards(const kits::AeroplaneController& plane, const FlightGoal& goal) {
  PlaneControls c;
  const engine::SceneObject& o = plane.object();
  const engine::Rigidbody* body = plane.rigidbody.get();
  const vec3 pos = o.position();
  const vec3 velocity = body ? body->velocity() : vec3(0);
  const float speed = plane.forwardSpeed();
  const vec3 heading = glm::length(flat(velocity)) > 0.5f && speed > 8 ? velocity : o.forward();
  const float turn = turnAngle(heading, goal.point - pos);

  if (plane.grounded() && speed < 34) {
    // Take-off roll: the nose wheel follows "Horizontal" when there is no yaw.
    c.roll = std::clamp(turn / 5.0f, -1.0f, 1.0f);
    c.pitch = speed > 30 ? -0.6f : 0.0f;
    c.throttle = 1;
  } else {
    const float bankRight = -glm::degrees(std::asin(std::clamp(glm::dot(o.right(), engine::kUp), -1.0f, 1.0f)));
    // A goal abeam and close would only be circled: straighten out and come round wider.
    const float distance = glm::length(vec3(goal.point.x - pos.x, 0, goal.point.z - pos.z));
    const bool circling =
        std::abs(turn) > 75 && distance < 1.2f * speed * speed / (9.81f * std::tan(glm::radians(goal.maxBank)));
    const float wantBank = circling ? std::copysign(8.0f, turn) : std::clamp(turn * 1.5f, -goal.maxBank, goal.maxBank);
    c.roll = std::clamp((wantBank - bankRight) / 25.0f, -1.0f, 1.0f);
    const float climb = std::clamp((goal.point.y - pos.y) * 0.35f, -goal.maxSink, goal.maxClimb);
    c.pitch = std::clamp((velocity.y - climb) * 0.1f - std::abs(bankRight) / 150.0f, -0.7f, 0.7f);
    c.throttle = std::clamp(0.55f + (goal.speed - speed) * 0.08f, 0.1f, 1.0f);
  }
  const float gap = c.throttle - plane.throttle;
  c.throttleAxis = std::abs(gap) < 0.03f ? 0.0f : std::clamp(gap * 4, -1.0f, 1.0f);
  return c;
}

engine::vec2 joystickFor(vec3 direction, vec3 cameraForward) {
  const vec3 d = flat(direction);
  vec3 f = flat(cameraForward);
  if (glm::length(f) < 0.5f) f = engine::kForward;
  const vec3 r(f.z, 0, -f.x);
  return {glm::dot(d, r), glm::dot(d, f)};
}

// ---------------------------------------------------------------- the level pilot

namespace {

constexpr std::string_view kTargetTags[] = {"ShootTarget", "EnemyTerrorist", "EnemyTank", "EnemyCar"};
constexpr int kSwipeFinger = 7;    // the pointer id of the autopilot's swiping finger
constexpr float kShootRange = 58;  // the gun's bullets fly 70 m/s for 0.9 s

float flatDistance(vec3 a, vec3 b) { return glm::length(engine::vec2(a.x - b.x, a.z - b.z)); }

bool tap(engine::SceneObject* o) {
  if (!o || !o->activeInHierarchy()) return false;
  for (auto* b : o->getAllInChildren<engine::Button>())
    if (b->tap()) return true;
  return false;
}

bool hasTrigger(const engine::SceneObject& o) {
  for (auto* c : o.getAllInChildren<engine::Collider>())
    if (c->isTrigger) return true;
  return false;
}

// Every active object under `o` (itself included) whose tag is one of `tags`.
template <class Tags>
void collect(engine::SceneObject* o, const Tags& tags, std::vector<engine::SceneObject*>& out,
             bool inactiveToo = false) {
  if (!o || (!inactiveToo && !o->activeSelf())) return;
  for (auto t : tags)
    if (o->compareTag(t)) out.push_back(o);
  for (size_t i = 0; i < o->childCount(); ++i) collect(o->child(i), tags, out, inactiveToo);
}

engine::SceneObject* nearest(const std::vector<engine::SceneObject*>& all, vec3 from) {
  engine::SceneObject* best = nullptr;
  float bestDistance = 1e9f;
  for (auto* o : all)
    if (const float d = glm::distance(o->position(), from); d < bestDistance) bestDistance = d, best = o;
  return best;
}

vec3 cameraForward(engine::SceneObject& robot) {
  if (auto* tpu = robot.get<kits::ThirdPersonUserControl>(); tpu && tpu->cameraRig) return tpu->cameraRig->forward();
  return engine::kForward;
}

}  // namespace

bool LevelPilot::operator()(vont_test::Playthrough& play, std::set<std::string>& buttons) {
  auto* m = play.manager();
  if (!m || !m->activeObjective || !m->activeObjective->activeInHierarchy()) return false;
  engine::SceneObject* p = m->activePlayer;
  if (!p) return false;
  // Nothing before the briefing is closed: the player cannot reach the controls yet.
  if (auto* ui = play.ui())
    for (engine::SceneObject* box : {ui->StartingStory.get(), ui->instructionBox.get()})
      if (box && box->activeInHierarchy()) return true;
  if (m->objCount != objective_) {
    objective_ = m->objCount;
    routeIndex_ = 0;
    routeFrom_ = p->position();
    approachIndex_ = 0;
  }
  if (common::isPlane(p)) return fly(play, *p);
  swiped_ = false;
  const bool shooting = common::isRobot(p) && shoot(play, *p, buttons);
  if (swiping_ && !swiped_) {  // nothing left to aim at: the finger comes up
    play.world().system<engine::InputSystem>().queuePointer({kSwipeFinger, engine::PointerEvent::Phase::up, swipeAt_});
    swiping_ = false;
  }
  return shooting || followRoute(play, *p);
}

bool LevelPilot::followRoute(vont_test::Playthrough& play, engine::SceneObject& p) {
  auto* m = play.manager();
  const kits::WaypointPath* path = nullptr;
  for (size_t i = 0; i < m->activeObjective->childCount() && !path; ++i)
    path = m->activeObjective->child(i)->get<kits::WaypointPath>();
  if (!path) return false;
  const bool robot = common::isRobot(&p);
  const size_t n = path->count();
  while (routeIndex_ < n && flatDistance(p.position(), path->point(routeIndex_)) < (robot ? 1.5f : 7.0f))
    routeFrom_ = path->point(routeIndex_++);
  if (routeIndex_ >= n) return false;
  const vec3 target = path->point(routeIndex_);
  // Steer for a point 12 m ahead on the leg from the last point to the next, so the car holds its lane.
  vec3 leg = target - routeFrom_;
  leg.y = 0;
  const float legLength = glm::length(leg);
  vec3 carrot = target;
  if (legLength > 1) {
    const vec3 d = leg / legLength;
    const float at = std::clamp(glm::dot(p.position() - routeFrom_, d) + 12.0f, 0.0f, legLength);
    carrot = routeFrom_ + d * at;
  }
  auto& in = engine::VirtualInput::get();

  if (robot) {
    const engine::vec2 stick = joystickFor(target - p.position(), cameraForward(p));
    in.setAxis("Horizontal", stick.x);
    in.setAxis("Vertical", stick.y);
    return true;
  }
  const auto* car = p.get<kits::CarController>();
  const auto* bike = p.get<kits::BikeController>();
  if (!car && !bike) return false;
  const float kmh = car ? car->speed() : bike->speed();
  const float error = turnAngle(p.forward(), carrot - p.position());
  const double now = play.now();
  if (now < reverseUntil_) {
    in.setAxis("Vertical", -1);
    in.setAxis("Horizontal", error > 0 ? -1.0f : 1.0f);
    return true;
  }
  if (std::abs(kmh) < 1.5f) {
    if (++stuckFrames_ > static_cast<int>(2.5f / play.world().time.unscaledDeltaTime)) {
      stuckFrames_ = 0;
      reverseUntil_ = now + 1.2;
    }
  } else {
    stuckFrames_ = 0;
  }
  // Slow down before a corner: how far the road turns at the next point.
  const float distance = flatDistance(p.position(), target);
  float corner = 0;
  if (routeIndex_ + 1 < n) corner = std::abs(turnAngle(target - p.position(), path->point(routeIndex_ + 1) - target));
  float wanted = 45;
  if (corner > 40) wanted = std::min(wanted, 16 + distance * 1.2f);
  if (std::abs(error) > 35) wanted = std::min(wanted, 16.0f);
  in.setAxis("Horizontal", std::clamp(error / 25.0f, -1.0f, 1.0f));
  in.setAxis("Vertical", kmh < wanted - 2 ? 1.0f : kmh > wanted + 6 ? -1.0f : 0.0f);
  return true;
}

bool LevelPilot::fly(vont_test::Playthrough& play, engine::SceneObject& p) {
  auto* m = play.manager();
  const auto* plane = p.get<kits::AeroplaneController>();
  if (!plane) return false;
  FlightGoal goal;
  constexpr std::array<std::string_view, 1> kRings{"Rings"};
  std::vector<engine::SceneObject*> rings, course;
  collect(m->activeObjective, kRings, rings);
  collect(m->activeObjective, kRings, course, true);
  if (!course.empty()) {
    // The course's first ring left (passed rings are removed; the next one shows a second after
    // the last): the active ring, or the one about to show.
    goal.point = rings.empty() ? course.front()->position() : nearest(rings, p.position())->position();
  } else {
    // Landing: down the approach lights, then low and slow over the zone (the lights are the
    // landing objective's children without a trigger, in order).
    std::vector<vec3> lights;
    engine::SceneObject* zone = nullptr;
    for (size_t i = 0; i < m->activeObjective->childCount(); ++i) {
      engine::SceneObject* c = m->activeObjective->child(i);
      if (hasTrigger(*c))
        zone = c;
      else
        for (size_t k = 0; k < c->childCount(); ++k) lights.push_back(c->child(k)->position());
    }
    const vec3 centre = zone ? zone->position() : m->activeObjective->position();
    goal.speed = 36;
    goal.maxSink = 4;
    std::vector<vec3> glide = lights;
    glide.push_back(vec3(centre.x, 3, centre.z));
    const vec3 a = glide.front();
    vec3 dir = centre - a;
    dir.y = 0;
    dir = glm::length(dir) > 1 ? glm::normalize(dir) : engine::kForward;
    // First to a gate far out on the extended centre line, then along the line (aiming far enough
    // ahead that the turn onto it is flown, not circled: past 1.2 turn radii), stepping down with
    // the lights only once on the line. Past the zone: round to the gate again.
    goal.maxBank = 40;
    const float radius = goal.speed * goal.speed / (9.81f * std::tan(glm::radians(goal.maxBank)));
    const vec3 gate = a - dir * 500.0f;
    const vec3 rel = p.position() - a;
    const float along = glm::dot(rel, dir);
    const float wide = std::abs(rel.x * dir.z - rel.z * dir.x);
    const float zoneEnd = glm::dot(centre - a, dir) + 60;
    if (approachIndex_ == 0 && flatDistance(p.position(), gate) < 150) approachIndex_ = 1;
    if (approachIndex_ == 1 && along > zoneEnd) approachIndex_ = 0;
    if (approachIndex_ == 0) {
      goal.point = gate;
      goal.point.y = a.y;
    } else {
      const float ahead = along + 1.3f * radius;
      goal.point = a + dir * ahead;
      goal.point.y = ahead < 0 || wide > 25 ? a.y : 3;
      for (size_t k = 0; k + 1 < glide.size() && wide <= 25; ++k) {
        const float s0 = glm::dot(glide[k] - a, dir), s1 = glm::dot(glide[k + 1] - a, dir);
        if (ahead >= s0 && ahead < s1)
          goal.point.y = glide[k].y + (glide[k + 1].y - glide[k].y) * (ahead - s0) / (s1 - s0);
      }
    }
  }
  const PlaneControls c = flyTowards(*plane, goal);
  auto& in = engine::VirtualInput::get();
  in.setAxis("Horizontal", c.roll);
  in.setAxis("Vertical", c.pitch);
  in.setAxis("Throttle", c.throttleAxis);
  return true;
}

void LevelPilot::swipe(vont_test::Playthrough& play, engine::SceneObject* area, float dx) {
  auto* control = area ? area->get<engine::SwipeArea>() : nullptr;
  if (!control || !area->activeInHierarchy()) return;
  swiped_ = true;
  auto& input = play.world().system<engine::InputSystem>();
  const engine::ScreenRect rect = control->screenRect();
  const engine::vec2 centre = rect.center();
  using Phase = engine::PointerEvent::Phase;
  if (!swiping_) {
    // A finger goes down in the middle of the area; the drag starts next frame.
    input.queuePointer({kSwipeFinger, Phase::down, centre});
    swipeAt_ = centre;
    swiping_ = true;
    return;
  }
  if (std::abs(dx) < 0.5f) return;
  const float next = swipeAt_.x + dx;
  if (std::abs(next - centre.x) > rect.size.x * 0.4f) {
    // At the edge of the area: lift the finger and start again from the middle.
    input.queuePointer({kSwipeFinger, Phase::up, swipeAt_});
    swiping_ = false;
    return;
  }
  swipeAt_.x = next;
  input.queuePointer({kSwipeFinger, Phase::move, swipeAt_});
}

bool LevelPilot::shoot(vont_test::Playthrough& play, engine::SceneObject& robot, std::set<std::string>& buttons) {
  auto* m = play.manager();
  std::vector<engine::SceneObject*> targets;
  collect(m->activeObjective, kTargetTags, targets);
  engine::SceneObject* target = nearest(targets, robot.position());
  if (!target) return false;
  auto* pc = robot.get<vont::Vont_PlayerController>();
  if (!pc) return false;
  auto& in = engine::VirtualInput::get();
  const double now = play.now();
  // Shooting mode first when its button shows; without it the robot fires as it walks.
  const bool modeButton = pc->shootingModeBtn && pc->shootingModeBtn->activeInHierarchy();
  if (!pc->shootingMode && modeButton) {
    tap(pc->shootingModeBtn.get());
    return true;
  }
  const vec3 muzzle = pc->bullets ? pc->bullets->object().position() : robot.position();
  const float error = turnAngle(robot.forward(), target->position() - muzzle);
  const float distance = flatDistance(robot.position(), target->position());
  if (pc->shootingMode) {
    swipe(play, pc->touchPannal.get(), std::clamp(error * 2.0f, -40.0f, 40.0f));
  } else if (std::abs(error) > 2) {
    const engine::vec2 stick = joystickFor(target->position() - robot.position(), cameraForward(robot));
    in.setAxis("Horizontal", stick.x * 0.15f);
    in.setAxis("Vertical", stick.y * 0.15f);
  }
  if (distance > kShootRange) {
    const engine::vec2 stick = joystickFor(target->position() - robot.position(), cameraForward(robot));
    in.setAxis("Horizontal", stick.x);
    in.setAxis("Vertical", stick.y);
    return true;
  }
  if (std::abs(error) < 2.5f) {
    buttons.insert("FireBullets");
    if (pc->missileButton && pc->missileButton->activeInHierarchy() && now >= nextMissile_) {
      buttons.insert("FireMissile");
      nextMissile_ = now + 0.25;
    }
  }
  return true;
}

}  // namespace vont_pilot
