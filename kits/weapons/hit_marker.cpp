/*
 * Shows a mark for a short time after a hit. show() sets the time to hide, onFrame() watches for
 * it, and hide() returns to the idle state, where `hideAt_` is negative.
 */
#include "kits/weapons/hit_marker.hpp"

#include "engine/core/world.hpp"
#include "engine/data/registry.hpp"
#include "engine/ui/image.hpp"

namespace kits {

ENGINE_REGISTER(HitMarker, engine::Behaviour, "HitMarker") {
  type.field("mark", &HitMarker::mark)
      .field("showTime", &HitMarker::showTime)
      .field("hitColor", &HitMarker::hitColor)
      .field("killColor", &HitMarker::killColor)
      .method("show", &HitMarker::show);
}

void HitMarker::onFirstFrame() {
  if (!showing()) hide();
}

void HitMarker::onFrame() {
  if (showing() && world().time.time + engine::kDueTolerance >= hideAt_) hide();
}

void HitMarker::onDeactivate() { hide(); }

void HitMarker::show(bool kill) {
  // A plain hit that lands while a kill shows keeps the kill colour and extends its time; hide()
  // is what clears it.
  kill_ = kill || showingKill();
  hideAt_ = world().time.time + showTime;
  if (!mark) return;
  mark->setActive(true);
  if (auto* image = mark->get<engine::Image>()) image->color = kill_ ? killColor : hitColor;
}

void HitMarker::hide() {
  hideAt_ = -1;
  kill_ = false;
  if (mark) mark->setActive(false);
}

void reportHit(engine::World& world, bool kill) {
  if (auto* marker = world.findObjectOfType<HitMarker>()) marker->show(kill);
}

}  // namespace kits
