#include "kits/car/car_camera.hpp"

#include "engine/data/registry.hpp"
#include "kits/common/active_player.hpp"

namespace kits {

void CarCamera::setCar() {
  target = findActivePlayer(world());
  placed_ = false;
}

void CarCamera::snap() { placed_ = false; }
void CarCamera::onFirstFrame() {}
void CarCamera::onLateFrame() {}

ENGINE_REGISTER(CarCamera, engine::Behaviour, "CarCamera") {
  type.field("target", &CarCamera::target)
      .field("distance", &CarCamera::distance)
      .field("height", &CarCamera::height)
      .field("lookAhead", &CarCamera::lookAhead)
      .field("lookHeight", &CarCamera::lookHeight)
      .field("followDamping", &CarCamera::followDamping)
      .field("rotationDamping", &CarCamera::rotationDamping)
      .field("minFov", &CarCamera::minFov)
      .field("maxFov", &CarCamera::maxFov)
      .field("fovSpeed", &CarCamera::fovSpeed)
      .field("collisionRadius", &CarCamera::collisionRadius)
      .method("setCar", &CarCamera::setCar)
      .method("snap", &CarCamera::snap);
}

}  // namespace kits
