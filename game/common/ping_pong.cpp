/*
 * Starts a single looping linear tween on the first frame and does no work per frame; the tween
 * carries the pulse from there.
 */
#include "game/common/ping_pong.hpp"

#include "engine/anim/tween.hpp"
#include "engine/data/registry.hpp"

namespace common {

ENGINE_REGISTER(PingPong, engine::Behaviour, "PingPong") {}

void PingPong::onFirstFrame() {
  engine::Tweens::scaleTo(object(), {.x = 1.1f, .y = 1.1f, .z = 1.1f, .time = 1,
                                     .ease = engine::EaseType::linear, .loop = engine::LoopType::pingPong});
}

}  // namespace common
