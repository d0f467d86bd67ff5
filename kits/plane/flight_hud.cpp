/*
 * Drives a cockpit display from the plane being flown. Each late frame finds that plane through
 * flown(), turns its attitude into the horizon's rotation and offset, and passes rounded readings
 * to show(), which touches a text only when its number changes. Activation and deactivation form a
 * pair around this: the first records what it switched off, the second restores just that.
 */
#include "kits/plane/flight_hud.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/world.hpp"
#include "engine/data/registry.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_rect.hpp"
#include "kits/common/active_player.hpp"
#include "kits/plane/aeroplane_controller.hpp"
#include "kits/plane/attitude.hpp"

namespace kits {

void FlightHud::onActivate() {
  // Objects that are already inactive are not recorded, so onDeactivate won't switch on something
  // that was off before the HUD came up.
  for (auto& o : hiddenWhileFlying)
    if (o && o->activeSelf()) {
      o->setActive(false);
      hidden_.push_back(o);
    }
}

void FlightHud::onDeactivate() {
  for (auto& o : hidden_)
    if (o) o->setActive(true);
  hidden_.clear();
}

AeroplaneController* FlightHud::flown() {
  if (plane) return plane.get();
  engine::SceneObject* player = findActivePlayer(world());
  return player ? player->get<AeroplaneController>() : nullptr;
}

// `shown` is the caller's cache for this one text. A null text leaves it untouched, so a text that
// is set later gets its value on the next frame.
void FlightHud::show(engine::Text* text, int value, const char* unit, int& shown) {
  if (!text || value == shown) return;
  shown = value;
  char line[32];
  std::snprintf(line, sizeof line, "%d %s", value, unit);
  text->SetText(line);
}

void FlightHud::onLateFrame() {
  AeroplaneController* p = flown();
  if (!p) return;
  const engine::SceneObject& body = p->object();
  if (engine::Image* line = horizon.get()) {
    // The world turns the other way on the screen as the plane banks, and the
    // horizon drops below the middle as the nose rises.
    line->rotation = -bankDegrees(body);
    // With the defaults, a nose 10 degrees up shifts the line by 40 units; beyond 35 degrees
    // either way it stays at 140.
    if (auto* place = line->object().get<engine::UiRect>())
      place->position.y = std::clamp(noseDegrees(body) * pitchScale, -maxHorizonShift, maxHorizonShift);
  }
  show(altitudeText.get(), static_cast<int>(std::lround(p->altitude())), "m", altitude_);
  // 3.6 turns metres a second into km/h: 50 reads as 180.
  show(speedText.get(), static_cast<int>(std::lround(p->forwardSpeed() * 3.6f)), "km/h", speed_);
  const float throttle = std::clamp(p->throttle, 0.0f, 1.0f);
  show(throttleText.get(), static_cast<int>(std::lround(throttle * 100)), "%", throttle_);
  if (engine::Slider* bar = throttleBar.get()) bar->setNormalized(throttle);
}

ENGINE_REGISTER(FlightHud, engine::Behaviour, "FlightHud") {
  type.field("plane", &FlightHud::plane)
      .field("horizon", &FlightHud::horizon)
      .field("altitudeText", &FlightHud::altitudeText)
      .field("speedText", &FlightHud::speedText)
      .field("throttleText", &FlightHud::throttleText)
      .field("throttleBar", &FlightHud::throttleBar)
      .field("hiddenWhileFlying", &FlightHud::hiddenWhileFlying)
      .field("pitchScale", &FlightHud::pitchScale)
      .field("maxHorizonShift", &FlightHud::maxHorizonShift);
}

}  // namespace kits
