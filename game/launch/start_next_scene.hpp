#pragma once
// The Vont splash: reports itself to analytics and opens the Vont menu after a
// fixed wait.

#include "engine/core/component.hpp"
#include "engine/core/routine.hpp"

namespace launch {

class StartNextScene : public engine::Behaviour {
 public:
  float mPlaySceneInSeconds = 6;

  void onFirstFrame() override;

 private:
  engine::Routine PlayScene();
};

}  // namespace launch
