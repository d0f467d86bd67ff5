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
  engine::vec3 to = aim->position() - robot.position();
  to.y = 0;
  if (best > kReach) {
    playtest::walkToward(robot, aim->position());
    return true;
  }
  const float off = playtest::turnAngle(robot.forward(), to);
  if (std::abs(off) > kOnTarget) {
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
