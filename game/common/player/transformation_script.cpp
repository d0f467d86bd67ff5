/*
 * Turns clip-end events into one delayed hand-over per activation. handedOver_ is set only when
 * handOver succeeds, so after a failure a later event can schedule it again.
 */
#include "game/common/player/transformation_script.hpp"

namespace common {

void TransformationScript::onActivate() { handedOver_ = false; }

void TransformationScript::scheduleHandOver(float delay) {
  // isInvoking covers the wait before Call, handedOver_ the time after it.
  if (handedOver_ || isInvoking("Call")) return;
  invoke("Call", delay);
}

void TransformationScript::StopCarTransformation() { scheduleHandOver(carHandOverDelay()); }

void TransformationScript::StopBikeTransformation() { scheduleHandOver(bikeHandOverDelay()); }

void TransformationScript::Call() {
  if (handedOver_) return;
  handedOver_ = handOver();
}

}  // namespace common
