#pragma once
// A minimap drawn as a UI overlay: put it on a UI object (with a UiRect) under
// a Canvas. It keeps, as children of its object, one Image per shown
// MinimapMarker in the scene, placed by the marker's offset from the target
// seen from above (north up, or turning with the target when rotateWithTarget),
// and clamped to the map's edge when out of range. A child Image named
// "Player" (made if missing) marks the target at the centre.

#include <unordered_map>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/scene_object.hpp"
#include "kits/minimap/minimap_marker.hpp"

namespace kits {

class MinimapMarker;

class Minimap : public engine::Behaviour {
 public:
  engine::Ref<engine::SceneObject> target;
  float range = 120;             // metres from the centre to the map's edge
  bool rotateWithTarget = true;
  bool clampToEdge = true;

  void setTarget(engine::SceneObject* newTarget);
  // Where the marker's icon sits on the map, canvas units from the map's centre
  // (x right, y down), and whether it is drawn. For tests and tools.
  bool iconPlace(const MinimapMarker& marker, engine::vec2* place) const;
  size_t drawnIcons() const;

  void onLateFrame() override;

 private:
  engine::vec2 mapHalfSize() const;
  struct Icon {
    engine::Ref<MinimapMarker> marker;  // empty once the marker is gone
    engine::Ref<engine::SceneObject> icon;
  };
  std::unordered_map<const MinimapMarker*, Icon> icons_;
};

}  // namespace kits
