/*
 * Tells a player object's kind by looking for a kit controller on the object itself, not on its
 * children, and offers helpers that accept null, so callers can chain lookups without testing each
 * result.
 */
#include "game/common/mission/player_forms.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/ui/image.hpp"
#include "kits/bike/bike_controller.hpp"
#include "kits/car/car_controller.hpp"
#include "kits/character/third_person_user_control.hpp"
#include "kits/plane/aeroplane_audio.hpp"
#include "kits/plane/aeroplane_controller.hpp"

namespace common {

bool isRobot(const engine::SceneObject* o) { return o && o->get<kits::ThirdPersonUserControl>(); }
bool isCar(const engine::SceneObject* o) { return o && o->get<kits::CarController>(); }
bool isBike(const engine::SceneObject* o) { return o && o->get<kits::BikeController>(); }
bool isPlane(const engine::SceneObject* o) { return o && o->get<kits::AeroplaneController>(); }

// The path {1, 0} takes child 1, then that child's child 0. A null at any step ends the walk with
// null, and an empty path returns the object itself.
engine::SceneObject* childAt(const engine::SceneObject* o, std::initializer_list<size_t> path) {
  for (size_t i : path) {
    if (!o) return nullptr;
    o = o->child(i);
  }
  return const_cast<engine::SceneObject*>(o);
}

void setActive(engine::SceneObject* o, bool active) {
  if (o) o->setActive(active);
}

// Either source may be missing; the other is still switched.
void muteAeroplane(engine::SceneObject* plane, bool mute) {
  auto* audio = plane ? plane->get<kits::AeroplaneAudio>() : nullptr;
  if (!audio) return;
  if (audio->windSource) audio->windSource->mute = mute;
  if (audio->engineSource) audio->engineSource->mute = mute;
}

void setJoystickImages(engine::SceneObject* joystick, bool on) {
  if (!joystick) return;
  enableIf(joystick->get<engine::Image>(), on);
  if (engine::SceneObject* knob = joystick->child(0)) enableIf(knob->get<engine::Image>(), on);
}

engine::SceneObject* elementAt(const std::vector<engine::Ref<engine::SceneObject>>& list, int index) {
  // The sign is tested before the cast, since -1 would become a huge unsigned index.
  return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<size_t>(index)].get() : nullptr;
}

}  // namespace common
