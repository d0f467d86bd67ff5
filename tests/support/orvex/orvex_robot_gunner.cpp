#include "tests/support/orvex/orvex_robot_gunner.hpp"

#include <cmath>

#include "engine/input/virtual_input.hpp"
#include "game/orvex/player/orvex_player_controller.hpp"
#include "tests/support/playthrough.hpp"

namespace orvex_test {

bool OrvexRobotGunner::operator()(playtest::Playthrough& play, engine::SceneObject& robot,
                                  std::set<std::string>& buttons) {
  if (!robot.get<orvex::Orvex_PlayerController>()) return false;
  engine::SceneObject* objective = play.level().objective();
  if (!objective) return false;
  engine::SceneObject* aim = nullptr;
  float best = 1e9f;
  for (size_t i = 0; i < objective->childCount(); ++i) {
    engine::SceneObject* c = objective->child(i);
    if (!c->activeInHierarchy() || (c->tag != "Enemy" && c->tag != "Ship")) continue;
    const float d = playtest::flatDistance(robot.position(), c->position());
    if (d < best) {
      best = d;
      aim = c;
    }
  }
  if (!aim) return false;
  if (best > kReach) {
    playtest::walkToward(robot, aim->position());
    return true;
  }
  // The stream leaves the gun beside the robot, straight along the robot's nose: the gun, not
  // the robot's middle, must point at the target, within the target's half width.
  const engine::SceneObject* gun = robot.find("Bullets");
  engine::vec3 to = aim->position() - (gun ? gun->position() : robot.position());
  to.y = 0;
  const float off = playtest::turnAngle(robot.forward(), to);
  const float allowed = glm::degrees(std::atan2(kHalfWidth, glm::length(to)));
  if (std::abs(off) > allowed) {
    // A light touch turns the robot on the spot more than it walks it.
    const engine::vec2 stick = playtest::joystickFor(to, playtest::cameraForward(robot)) * 0.3f;
    auto& in = engine::VirtualInput::get();
    in.setAxis("Horizontal", stick.x);
    in.setAxis("Vertical", stick.y);
    return true;
  }
  buttons.insert("FireBullets");
  return true;
}

}  // namespace orvex_test
