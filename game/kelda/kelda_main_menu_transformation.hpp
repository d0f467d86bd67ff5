#pragma once
// The main screen's looping robot show: each figure in turn is switched on, its
// animation trigger (named like the figure's scene object) set, kept on for its
// delay and switched off; after the last figure the show starts afresh. It
// starts each time its scene object is activated and ends when it is
// deactivated.

#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/scene_object.hpp"

namespace kelda {

class Kelda_MainMenuTransformation : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::SceneObject>> robotTransform;  // the show's figures
  std::vector<float> delayTransform;  // seconds figure i stays on

  void onActivate() override;
  void StartTransformation();
  void EnableTransformation();
  void DisableTransformation();

  // What the content checker refuses: a delay for every figure, each above 0.
  std::string showProblem() const;

 private:
  engine::Routine show();
};

}  // namespace kelda
