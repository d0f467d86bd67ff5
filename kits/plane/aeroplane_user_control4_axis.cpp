#include "kits/plane/aeroplane_user_control4_axis.hpp"

#include "engine/data/registry.hpp"

namespace kits {

void AeroplaneUserControl4Axis::onFrame() {}
void AeroplaneUserControl4Axis::onDeactivate() {}

ENGINE_REGISTER(AeroplaneUserControl4Axis, engine::Behaviour, "AeroplaneUserControl4Axis") {
  type.field("throttleSpeed", &AeroplaneUserControl4Axis::throttleSpeed);
}

}  // namespace kits
