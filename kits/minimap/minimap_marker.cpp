/*
 * Keeps a marker's two visibility flags: show() and hide() switch one back and forth, while
 * remove() sets the other for good and overrides it.
 */
#include "kits/minimap/minimap_marker.hpp"

#include "engine/core/world.hpp"
#include "engine/data/registry.hpp"

namespace kits {

void MinimapMarker::onCreate() { shown_ = startShown; }
void MinimapMarker::show() { shown_ = true; }
void MinimapMarker::hide() { shown_ = false; }
void MinimapMarker::remove() {
  if (removed_) return;
  // Set before the destroy, so the minimap can drop the icon even while the component still
  // exists; repeated calls stop above.
  removed_ = true;
  if (attached() && object().world()) world().destroy(*this);
}

ENGINE_REGISTER(MinimapMarker, engine::Behaviour, "MinimapMarker") {
  type.field("icon", &MinimapMarker::icon)
      .field("color", &MinimapMarker::color)
      .field("size", &MinimapMarker::size)
      .field("rotateWithObject", &MinimapMarker::rotateWithObject)
      .field("startShown", &MinimapMarker::startShown)
      .method("show", &MinimapMarker::show)
      .method("hide", &MinimapMarker::hide)
      .method("remove", &MinimapMarker::remove);
}

}  // namespace kits
