#pragma once
// Starts up to three tweens on its first frame, each only when its flag is set:
// a move to (x, y), a turn about z to `angle`, a scale to (scaleX, scaleY). All
// share the ease and loop types.

#include "engine/anim/tween.hpp"
#include "engine/core/component.hpp"

namespace common {

class TweenEffects : public engine::Behaviour {
 public:
  bool move = false;
  bool Rotate = false;
  bool scale = false;
  bool islocal = false;  // the move is in local coordinates
  float x = 0, y = 0;
  float time = 1;
  float angle = 0;
  float speed = 0;  // degrees per second of the turn
  float scaleX = 1, scaleY = 1;
  engine::EaseType type = engine::EaseType::linear;
  engine::LoopType loopType = engine::LoopType::none;

  void onFirstFrame() override;
};

}  // namespace common
