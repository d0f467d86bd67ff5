#pragma once
// A minimap drawn as a UI overlay: put it on a UI object (with a UiRect) under
// a Canvas. It keeps, as children of its object, one Image per shown
// MinimapMarker in the scene, placed by the marker's offset from the target
// seen from above (north up, or turning with the target when rotateWithTarget),
// and clamped to the map's edge when out of range. With a `mapImage` (the
// Image on the map's object, showing a picture of the world seen from above
// that covers `mapArea`), the picture is moved under the map with the target
// and turned with it, so the map shows what lies around the target.

#include <unordered_map>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/scene_object.hpp"
#include "kits/minimap/minimap_marker.hpp"

namespace engine {
class Image;
}  // namespace engine

namespace kits {

class MinimapMarker;

class Minimap : public engine::Behaviour {
 public:
  engine::Ref<engine::SceneObject> target;
  float range = 120;             // metres from the centre to the map's edge
  bool rotateWithTarget = true;
  bool clampToEdge = true;
  engine::Ref<engine::Image> mapImage;  // empty: markers on a plain map
  engine::vec4 mapArea{-500, -500, 500, 500};  // world x0, z0, x1, z1 the picture covers, north (+Z) up

  void setTarget(engine::SceneObject* newTarget);
  // Where the marker's icon sits on the map, canvas units from the map's centre
  // (x right, y down), and whether it is drawn. For tests and tools.
  bool iconPlace(const MinimapMarker& marker, engine::vec2* place) const;
  size_t drawnIcons() const;

  void onLateFrame() override;

 private:
  engine::vec2 mapHalfSize() const;
  float heading() const;  // radians the map is turned: the target's heading, or 0 north up
  void placeMapPicture();
  struct Icon {
    engine::Ref<MinimapMarker> marker;  // empty once the marker is gone
    engine::Ref<engine::SceneObject> icon;
  };
  std::unordered_map<const MinimapMarker*, Icon> icons_;
};

}  // namespace kits
