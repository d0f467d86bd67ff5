#pragma once
// A marker on a tracked object: the Minimap draws its icon in its colour at
// the object's place while it is shown. remove() takes it off the map for
// good (the component is destroyed).

#include <string>

#include "engine/core/active_list.hpp"
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/render/asset_path.hpp"

namespace kits {

class MinimapMarker : public engine::ListedBehaviour<MinimapMarker> {
 public:
  engine::Picture icon;
  engine::Color color{1, 0.2f, 0.2f, 1};
  float size = 14;          // canvas units
  bool rotateWithObject = false;
  bool startShown = true;

  void show();
  void hide();
  void remove();
  bool shown() const { return shown_ && !removed_; }
  bool removed() const { return removed_; }

  void onCreate() override;

 private:
  bool shown_ = true;
  bool removed_ = false;
};

}  // namespace kits
