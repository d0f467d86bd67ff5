/*
 * Looks up the flown plane afresh every frame and copies its lever to the slider, so a change of
 * plane needs no notification.
 */
#include "game/orvex/plane/orvex_throttle_gauge.hpp"

#include "engine/core/world.hpp"
#include "engine/data/registry.hpp"
#include "engine/ui/slider.hpp"
#include "game/orvex/orvex_game_manager.hpp"
#include "game/orvex/plane/orvex_plane_throttle.hpp"

namespace orvex {

ENGINE_REGISTER(Orvex_ThrottleGauge, engine::Behaviour, "Orvex_ThrottleGauge") {}

void Orvex_ThrottleGauge::onFrame() {
  auto* gauge = object().get<engine::Slider>();
  if (!gauge) return;
  const Orvex_GameManager* manager = Orvex_GameManager::instance.get();
  engine::SceneObject* flown = manager ? manager->player.get() : nullptr;
  const Orvex_PlaneThrottle* throttle = flown ? flown->get<Orvex_PlaneThrottle>() : nullptr;
  // The range is set before the value, so the lever is shown against 0 to 1 whatever range the
  // slider had.
  gauge->minValue = 0;
  gauge->maxValue = 1;
  gauge->SetValue(throttle ? throttle->lever : 0);
}

}  // namespace orvex
