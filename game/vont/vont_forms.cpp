/*
 * Tells a player object's kind from the kit controller on the object itself, not on its children,
 * and accepts null throughout.
 */
#include "game/vont/vont_forms.hpp"

#include "kits/bike/bike_controller.hpp"
#include "kits/car/car_controller.hpp"
#include "kits/character/third_person_user_control.hpp"
#include "kits/plane/aeroplane_controller.hpp"

namespace vont {

bool isRobot(const engine::SceneObject* o) { return o && o->get<kits::ThirdPersonUserControl>(); }
bool isCar(const engine::SceneObject* o) { return o && o->get<kits::CarController>(); }
bool isBike(const engine::SceneObject* o) { return o && o->get<kits::BikeController>(); }
bool isPlane(const engine::SceneObject* o) { return o && o->get<kits::AeroplaneController>(); }

// Null is tested before each step down, so a null child ends the walk with null; an empty path
// returns the object itself.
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

}  // namespace vont
