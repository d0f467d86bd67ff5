#include "kits/car/car_exhaust.hpp"

#include "engine/data/registry.hpp"

namespace kits {

void CarExhaust::setFlames(bool on) { flames_ = on; }
void CarExhaust::onFrame() {}

ENGINE_REGISTER(CarExhaust, engine::Behaviour, "CarExhaust") {
  type.field("idleRate", &CarExhaust::idleRate)
      .field("fullRate", &CarExhaust::fullRate)
      .method("setFlames", &CarExhaust::setFlames);
}

}  // namespace kits
