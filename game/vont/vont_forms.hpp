#pragma once
// What the player's scene object is (robot, car, bike or plane), told by the kit
// behaviour it carries, and small null-safe helpers for the child-index
// conventions of Vont's vehicles.

#include <initializer_list>

#include "engine/core/component.hpp"
#include "engine/core/scene_object.hpp"

namespace vont {

bool isRobot(const engine::SceneObject* o);
bool isCar(const engine::SceneObject* o);
bool isBike(const engine::SceneObject* o);
bool isPlane(const engine::SceneObject* o);

// Child by a path of indices (child 0 of child 1: {1, 0}), or null.
engine::SceneObject* childAt(const engine::SceneObject* o, std::initializer_list<size_t> path);
void setActive(engine::SceneObject* o, bool active);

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

}  // namespace vont
