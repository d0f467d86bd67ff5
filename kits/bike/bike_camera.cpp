#include "kits/bike/bike_camera.hpp"

#include "engine/data/registry.hpp"
#include "kits/common/active_player.hpp"

namespace kits {

void BikeCamera::newTarget() {
  target = findActivePlayer(world());
  placed_ = false;
}

void BikeCamera::onLateFrame() {}

ENGINE_REGISTER(BikeCamera, engine::Behaviour, "BikeCamera") {
  type.field("target", &BikeCamera::target)
      .field("distance", &BikeCamera::distance)
      .field("height", &BikeCamera::height)
      .field("lookHeight", &BikeCamera::lookHeight)
      .field("followDamping", &BikeCamera::followDamping)
      .field("rotationDamping", &BikeCamera::rotationDamping)
      .method("newTarget", &BikeCamera::newTarget);
}

}  // namespace kits
