#include "game/vont/vont_forms.hpp"

#include "engine/core/world.hpp"
#include "engine/data/registry.hpp"
#include "kits/bike/bike_controller.hpp"
#include "kits/car/car_controller.hpp"
#include "kits/character/third_person_user_control.hpp"
#include "kits/plane/aeroplane_controller.hpp"

namespace vont {

bool isRobot(const engine::SceneObject* o) { return o && o->get<kits::ThirdPersonUserControl>(); }
bool isCar(const engine::SceneObject* o) { return o && o->get<kits::CarController>(); }
bool isBike(const engine::SceneObject* o) { return o && o->get<kits::BikeController>(); }
bool isPlane(const engine::SceneObject* o) { return o && o->get<kits::AeroplaneController>(); }

engine::Behaviour* behaviourNamed(const engine::SceneObject* o, std::string_view typeName) {
  if (!o) return nullptr;
  for (auto& c : o->components()) {
    for (const engine::TypeInfo* t = c->typeInfo(); t; t = t->baseInfo()) {
      if (t->name != typeName) continue;
      return dynamic_cast<engine::Behaviour*>(c.get());
    }
  }
  return nullptr;
}

engine::SceneObject* objectField(const engine::Component& c, std::string_view field) {
  const engine::TypeInfo* type = c.typeInfo();
  const engine::FieldInfo* f = type ? type->findField(field) : nullptr;
  if (!f || !c.attached() || !c.object().world()) return nullptr;
  engine::json path = f->write(c);
  if (!path.is_string()) return nullptr;
  return c.object().world()->find(path.get<std::string>());
}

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
