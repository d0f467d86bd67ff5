#pragma once
// What the player's scene object is (robot, car, bike or plane), told by the kit
// behaviour it carries, and small null-safe helpers for the child-index
// conventions of the mission games' vehicles.

#include <initializer_list>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/scene_object.hpp"

namespace common {

bool isRobot(const engine::SceneObject* o);
bool isCar(const engine::SceneObject* o);
bool isBike(const engine::SceneObject* o);
bool isPlane(const engine::SceneObject* o);

// Child by a path of indices (child 0 of child 1: {1, 0}), or null.
engine::SceneObject* childAt(const engine::SceneObject* o, std::initializer_list<size_t> path);
void setActive(engine::SceneObject* o, bool active);
// Element `index` of a list of scene objects, or null when out of range or gone.
engine::SceneObject* elementAt(const std::vector<engine::Ref<engine::SceneObject>>& list, int index);

// A component on `o` itself, else anywhere below it (inactive children too).
template <class T>
T* findOn(const engine::SceneObject* o) {
  if (!o) return nullptr;
  if (T* t = o->get<T>()) return t;
  return o->getInChildren<T>(true);
}

template <class T>
void enableIf(T* behaviour, bool on) {
  if (behaviour) behaviour->setEnabled(on);
}

// Mutes or unmutes a plane's wind and engine sounds; nothing on other objects.
void muteAeroplane(engine::SceneObject* plane, bool mute);

// Enables or disables the image of an on-screen joystick and of its knob (child 0).
void setJoystickImages(engine::SceneObject* joystick, bool on);

}  // namespace common
