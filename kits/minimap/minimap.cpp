#include "kits/minimap/minimap.hpp"

#include "engine/data/registry.hpp"
#include "kits/minimap/minimap_marker.hpp"

namespace kits {

void Minimap::setTarget(engine::SceneObject* newTarget) { target = newTarget; }
bool Minimap::iconPlace(const MinimapMarker&, engine::vec2*) const { return false; }
size_t Minimap::drawnIcons() const { return 0; }
engine::vec2 Minimap::mapHalfSize() const { return {50, 50}; }
void Minimap::onLateFrame() {}

ENGINE_REGISTER(Minimap, engine::Behaviour, "Minimap") {
  type.field("target", &Minimap::target)
      .field("range", &Minimap::range)
      .field("rotateWithTarget", &Minimap::rotateWithTarget)
      .field("clampToEdge", &Minimap::clampToEdge);
}

}  // namespace kits
