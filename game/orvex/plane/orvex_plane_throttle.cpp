/*
 * Turns the throttle axis and the pad's triggers into a lever that stays where it is left, and
 * hands its value to the flight controller on the same object.
 */
#include "game/orvex/plane/orvex_plane_throttle.hpp"

#include <algorithm>

#include "engine/core/world.hpp"
#include "engine/data/registry.hpp"
#include "engine/input/virtual_input.hpp"
#include "game/orvex/orvex_game_manager.hpp"
#include "game/orvex/plane/orvex_plane_controller.hpp"

namespace orvex {

ENGINE_REGISTER(Orvex_PlaneThrottle, engine::Behaviour, "Orvex_PlaneThrottle") {
  using T = Orvex_PlaneThrottle;
  type.field("rate", &T::rate).field("lever", &T::lever);
}

bool Orvex_PlaneThrottle::piloted() const {
  const Orvex_GameManager* manager = Orvex_GameManager::instance.get();
  // A scene without a game manager counts as piloted, so a plane placed there alone still answers
  // the throttle.
  return !manager || manager->isPlayer(&object());
}

void Orvex_PlaneThrottle::onFrame() {
  auto* plane = object().get<Orvex_PlaneController>();
  if (!plane) return;
  if (!piloted()) {
    lever = 0;
    return;
  }
  const engine::VirtualInput& in = engine::VirtualInput::get();
  const float push = in.axisRaw("Throttle") + in.axisRaw("Xbox R Trigger") - in.axisRaw("Xbox L Trigger");
  // Inputs are summed and then limited, so axis and trigger together move no faster than one. At
  // rate 0.6 a 0.5 s full push adds 0.3.
  lever = std::clamp(lever + std::clamp(push, -1.0f, 1.0f) * rate * world().time.deltaTime, 0.0f, 1.0f);
  plane->PlaneForward(lever);
}

}  // namespace orvex
