#pragma once
// A walking robot's idle animation: the animation float "Idle" blends, 0.01 a
// frame, toward the idle variant `random`; once its whole part reaches it the
// robot idles 8 s and a new variant is drawn. The comparison truncates, so a
// blend upward ends on the whole number and a blend downward one step below it.

#include "engine/core/component.hpp"
#include "engine/core/routine.hpp"

namespace engine {
class Animator;
}

namespace kelda {

class Kelda_EnemyRobotMover : public engine::Behaviour {
 public:
  static constexpr float kBlendStep = 0.01f;
  static constexpr float kIdleSeconds = 8;

  engine::Ref<engine::Animator> animator;
  int maxIdleAnim = 0;  // number of idle variants
  int random = 0;       // the variant being blended to

  void onCreate() override;
  void onFirstFrame() override;

  // Stops the robot's walking (a scene event).
  void DisableThings();

 private:
  engine::Routine idleRoutine();
};

}  // namespace kelda
