/*
 * Each frame, turns the active objective of a level into input: a plane is handed to the approach
 * pilot, a robot first tries to shoot, and whatever is left follows the guide route. A true result
 * means the frame is dealt with, so a robot that is shooting does not also walk its route. The
 * route and approach progress belongs to one objective and restarts when the count of objectives
 * done changes.
 */
#include "tests/support/vont/vont_pilot.hpp"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "engine/core/world.hpp"
#include "engine/input/virtual_input.hpp"
#include "game/vont/vont_player_controller.hpp"

namespace vont_test {

using engine::vec3;

namespace {

constexpr std::string_view kTargetTags[] = {"ShootTarget", "EnemyTerrorist", "EnemyTank", "EnemyCar"};
// That is 70 * 0.9 = 63 m of flight, so 58 leaves 5 m to spare.
constexpr float kShootRange = 58;  // the gun's bullets fly 70 m/s for 0.9 s


}  // namespace

bool LevelPilot::operator()(playtest::Playthrough& play, std::set<std::string>& buttons) {
  playtest::Level& level = play.level();
  engine::SceneObject* objective = level.objective();
  if (!objective || !objective->activeInHierarchy()) return false;
  engine::SceneObject* p = level.player();
  if (!p) return false;
  // Nothing before the briefing is closed: the player cannot reach the controls yet.
  for (engine::SceneObject* box : level.boxes())
    if (box && box->activeInHierarchy()) return true;
  // objective_ starts at -1, so a count of 0 already differs and the route begins where the player
  // stands.
  if (level.objectivesDone() != objective_) {
    objective_ = level.objectivesDone();
    route_.restart(p->position());
    approach_.restart();
  }
  if (playtest::vehicleOf(*p) == playtest::Vehicle::plane) return approach_(play, *p);
  swiper_.beginFrame();
  const bool shooting = playtest::vehicleOf(*p) == playtest::Vehicle::robot && shoot(play, *p, buttons);
  swiper_.endFrame(play.world());  // nothing left to aim at: the finger comes up
  return shooting || route_(play, *p);
}

// False means no target or no controller, which lets the route run; true keeps the frame, even
// when no shot is fired.
bool LevelPilot::shoot(playtest::Playthrough& play, engine::SceneObject& robot, std::set<std::string>& buttons) {
  std::vector<engine::SceneObject*> targets;
  playtest::collectTagged(play.level().objective(), kTargetTags, targets);
  engine::SceneObject* target = playtest::nearest(targets, robot.position());
  if (!target) return false;
  auto* pc = robot.get<vont::Vont_PlayerController>();
  if (!pc) return false;
  auto& in = engine::VirtualInput::get();
  const double now = play.now();
  // Shooting mode first when its button shows; without it the robot fires as it walks.
  const bool modeButton = pc->shootingModeBtn && pc->shootingModeBtn->activeInHierarchy();
  if (!pc->shootingMode && modeButton) {
    playtest::tapButtonIn(pc->shootingModeBtn.get());
    return true;
  }
  const vec3 muzzle = pc->bullets ? pc->bullets->object().position() : robot.position();
  const float error = playtest::turnAngle(robot.forward(), target->position() - muzzle);
  const float distance = playtest::flatDistance(robot.position(), target->position());
  if (pc->shootingMode) {
    // Two units of drag per degree of error: 5 degrees gives 10, and from 20 degrees on it stays
    // at 40.
    swiper_.swipe(play.world(), pc->touchPannal.get(), std::clamp(error * 2.0f, -40.0f, 40.0f));
  } else if (std::abs(error) > 2) {
    const engine::vec2 stick = playtest::joystickFor(target->position() - robot.position(), playtest::cameraForward(robot));
    in.setAxis("Horizontal", stick.x * 0.15f);
    in.setAxis("Vertical", stick.y * 0.15f);
  }
  // Full stick replaces the faint turning push set above, and the return holds fire until the
  // target is in range.
  if (distance > kShootRange) {
    const engine::vec2 stick = playtest::joystickFor(target->position() - robot.position(), playtest::cameraForward(robot));
    in.setAxis("Horizontal", stick.x);
    in.setAxis("Vertical", stick.y);
    return true;
  }
  if (std::abs(error) < 2.5f) {
    buttons.insert("FireBullets");
    // At most one missile press per quarter second.
    if (pc->missileButton && pc->missileButton->activeInHierarchy() && now >= nextMissile_) {
      buttons.insert("FireMissile");
      nextMissile_ = now + 0.25;
    }
  }
  return true;
}

}  // namespace vont_test
