/*
 * Runs a robot's idle animation as one endless routine started on the first frame. The current
 * blend lives in the animator's own float, which is read back each frame, while random holds the
 * goal.
 */
#include "game/kelda/combat/kelda_enemy_robot_mover.hpp"

#include <string>

#include <cmath>

#include "engine/anim/animator.hpp"
#include "engine/core/random.hpp"
#include "engine/data/registry.hpp"
#include "engine/nav/nav_agent.hpp"

namespace kelda {

ENGINE_REGISTER(Kelda_EnemyRobotMover, engine::Behaviour, "Kelda_EnemyRobotMover") {
  type.field("animator", &Kelda_EnemyRobotMover::animator)
      .field("maxIdleAnim", &Kelda_EnemyRobotMover::maxIdleAnim)
      .field("random", &Kelda_EnemyRobotMover::random)
      .method("DisableThings", &Kelda_EnemyRobotMover::DisableThings);
  // With no variants the draw in idleRoutine would have an empty range.
  type.check([](const Kelda_EnemyRobotMover& m) {
    return m.maxIdleAnim >= 1 ? std::string() : "maxIdleAnim of at least 1 (the idle variants)";
  });
}

void Kelda_EnemyRobotMover::onCreate() { animator = object().get<engine::Animator>(); }

void Kelda_EnemyRobotMover::onFirstFrame() {
  // A scene may list the animation controller after this behaviour.
  if (!animator) animator = object().get<engine::Animator>();
  startRoutine(idleRoutine());
}

engine::Routine Kelda_EnemyRobotMover::idleRoutine() {
  for (;;) {
    // Tested at the start of each round; without an animator the routine ends.
    if (!animator) co_return;
    for (;;) {
      const float idle = animator->getFloat("Idle");
      // From 0 up to variant 2 takes about 200 frames, but from 2 down to 1 a single step does:
      // 1.99 already truncates to 1.
      const int whole = static_cast<int>(std::trunc(idle));
      if (whole == random) break;
      animator->setFloat("Idle", whole < random ? idle + kBlendStep : idle - kBlendStep);
      co_await engine::nextFrame();
    }
    co_await engine::seconds(kIdleSeconds);
    // Drawing the same variant again needs no blending, so the robot simply idles another round.
    random = engine::Random::global().range(0, maxIdleAnim);
  }
}

void Kelda_EnemyRobotMover::DisableThings() {
  if (auto* agent = object().get<engine::NavMeshAgent>()) agent->setEnabled(false);
}

}  // namespace kelda
