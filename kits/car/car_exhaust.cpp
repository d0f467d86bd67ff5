/*
 * Smoke follows the nearest car's throttle every frame, while the flames change only when
 * setFlames is called.
 */
#include "kits/car/car_exhaust.hpp"

#include <cmath>

#include "engine/core/scene_object.hpp"
#include "engine/data/registry.hpp"
#include "engine/fx/particle_effect.hpp"
#include "kits/car/car_controller.hpp"

namespace kits {

void CarExhaust::setFlames(bool on) {
  flames_ = on;
  if (engine::SceneObject* f = object().find("Flames")) {
    f->setActive(true);
    if (auto* fx = f->get<engine::ParticleEffect>()) {
      // The isPlaying check keeps a repeated switch-on from calling play on a running effect.
      if (on && !fx->isPlaying()) fx->play();
      if (!on) fx->stop();
    }
  }
}

void CarExhaust::onFrame() {
  auto* smoke = object().get<engine::ParticleEffect>();
  auto* car = object().getInParent<CarController>();
  if (!smoke || !car) return;
  // With the defaults, half throttle gives 6 + 34 * 0.5 = 23 puffs a second; abs makes reverse,
  // where throttle is negative, smoke too.
  smoke->emissionRate = idleRate + (fullRate - idleRate) * std::abs(car->throttle());
}

ENGINE_REGISTER(CarExhaust, engine::Behaviour, "CarExhaust") {
  type.field("idleRate", &CarExhaust::idleRate)
      .field("fullRate", &CarExhaust::fullRate)
      .method("setFlames", &CarExhaust::setFlames);
}

}  // namespace kits
