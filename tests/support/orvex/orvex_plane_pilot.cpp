#include "tests/support/orvex/orvex_plane_pilot.hpp"

#include <algorithm>
#include <cmath>

#include "engine/input/virtual_input.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/orvex/plane/orvex_plane_controller.hpp"
#include "game/orvex/plane/orvex_plane_throttle.hpp"
#include "tests/support/playthrough.hpp"

namespace orvex_test {

namespace {

constexpr float kDeadband = 1.5f;  // degrees of pitch or heading left alone
constexpr float kMaxClimb = 18;    // degrees of climb or dive asked for
constexpr float kWheels = 1.2f;    // the plane's centre above the ground when it stands
constexpr float kTurnCircle = 70;  // metres across the plane's tightest turn, with the path's lag
constexpr float kSettle = 3;       // degrees nose down in the last metres until the wheels touch
constexpr float kTouchdown = 40;   // metres before the pad's middle the wheels touch

// The stick past its threshold towards `error`, else a deflection that keeps the attitude.
float stepTowards(float error) {
  if (error > kDeadband) return 1;
  if (error < -kDeadband) return -1;
  return 0.5f;
}

}  // namespace

bool OrvexPlanePilot::nextPoint(engine::SceneObject& objective, engine::SceneObject& plane, engine::vec3& out,
                                bool& final) {
  final = false;
  engine::SceneObject* landing = nullptr;
  for (size_t i = 0; i < objective.childCount(); ++i) {
    engine::SceneObject* c = objective.child(i);
    if (!c->activeSelf()) continue;
    if (c->tag == "Rings") {
      out = c->position();
      return true;
    }
    if (c->name == "Landing") landing = c;
  }
  if (!landing) return false;
  const engine::vec3 pad = landing->position();
  const engine::vec3 along = glm::normalize(engine::vec3(landing->forward().x, 0, landing->forward().z));
  // Two gates on the pad's centre line, the far one higher, then the pad itself.
  const engine::vec3 gates[] = {pad - along * kFarGate + engine::vec3(0, kFarGateHeight, 0),
                                pad - along * kNearGate + engine::vec3(0, kNearGateHeight, 0)};
  while (gate_ < 2 && playtest::flatDistance(plane.position(), gates[gate_]) < 30) ++gate_;
  if (gate_ < 2) {
    out = gates[gate_];
    return true;
  }
  // Down onto the ground short of the pad (the pad counts the plane as soon as it is over it),
  // then rolled onto its middle.
  final = true;
  const engine::vec3 touchdown = pad - along * kTouchdown;
  const bool rolling = plane.position().y < kWheels + 0.3f;
  if (!rolling && glm::dot(plane.position() - touchdown, along) < 0) {
    out = touchdown + engine::vec3(0, kWheels, 0);
    return true;
  }
  out = pad + engine::vec3(0, kWheels, 0);
  return true;
}

bool OrvexPlanePilot::operator()(playtest::Playthrough& play, engine::SceneObject& plane) {
  auto* controller = plane.get<orvex::Orvex_PlaneController>();
  auto* throttle = plane.get<orvex::Orvex_PlaneThrottle>();
  auto* body = plane.get<engine::Rigidbody>();
  engine::SceneObject* objective = play.level().objective();
  if (!controller || !throttle || !body || !objective) return false;
  if (objective != objective_) {
    objective_ = objective;
    gate_ = 0;
  }
  auto& in = engine::VirtualInput::get();
  engine::vec3 target;
  bool final = false;
  if (!nextPoint(*objective, plane, target, final)) return false;

  const engine::vec3 at = plane.position();
  const float distance = playtest::flatDistance(at, target);
  const float speed = glm::length(body->velocity());

  // The lever: full on the rings, under half down the approach, closed once the wheels touch (never
  // in the air, where the plane would glide).
  const bool touched = at.y < kWheels + 0.3f;
  float lever = 1;
  if (final) lever = touched ? (distance < 6 ? 0 : 0.12f) : distance < 40 ? 0.25f : 0.45f;
  const float gap = lever - throttle->lever;
  in.setAxis("Throttle", gap > 0.03f ? 1.0f : gap < -0.03f ? -1.0f : 0.0f);

  // Heading: step the nose round to the point, then hold it.
  const float heading = playtest::headingOf(plane.forward());
  const float turn = playtest::turnTo(heading, playtest::headingOf(target - at));
  // A point inside the turning circle is never reached by turning: fly on straight and come back.
  const bool inside = !final && distance < kTurnCircle && std::abs(turn) > 45;
  in.setAxis("Horizontal", !inside && std::abs(turn) > kDeadband ? (turn > 0 ? 1.0f : -1.0f) : 0.0f);

  // Pitch: the climb that brings it to the point's height, the nose stepped to it.
  const float climb = std::clamp(glm::degrees(std::atan2(target.y - at.y, std::max(distance, 40.0f))), -kMaxClimb,
                                 kMaxClimb);
  const float pitch = orvex::Orvex_PlaneController::ClampAngle(plane.eulerAngles().x);  // nose down positive
  float noseDown = -climb - pitch;
  if (final && !touched && at.y < kWheels + 2.5f) noseDown = kSettle - pitch;  // down the last metres
  if (final && touched)
    in.setAxis("Vertical", 0);  // on the ground: the nose levels
  else if (speed > 3)
    in.setAxis("Vertical", stepTowards(noseDown));
  else
    in.setAxis("Vertical", 0);
  return true;
}

}  // namespace orvex_test
