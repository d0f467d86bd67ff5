#include "kits/camera/smooth_follow.hpp"

#include "engine/data/registry.hpp"

namespace kits {

void SmoothFollow::onLateFrame() {}

ENGINE_REGISTER(SmoothFollow, engine::Behaviour, "SmoothFollow") {
  type.field("target", &SmoothFollow::target)
      .field("distance", &SmoothFollow::distance)
      .field("height", &SmoothFollow::height)
      .field("heightDamping", &SmoothFollow::heightDamping)
      .field("rotationDamping", &SmoothFollow::rotationDamping)
      .field("lookHeight", &SmoothFollow::lookHeight);
}

}  // namespace kits
