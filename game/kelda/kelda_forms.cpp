#include "game/kelda/kelda_forms.hpp"

#include <string>
#include <typeindex>

#include "engine/core/world.hpp"
#include "engine/data/registry.hpp"

namespace kelda {

namespace {

const engine::TypeInfo* typeOf(const engine::Component& c) {
  return engine::Registry::get().find(std::type_index(typeid(c)));
}

bool registeredAs(const engine::Component& c, std::string_view typeName) {
  for (const engine::TypeInfo* info = typeOf(c); info; info = info->baseInfo())
    if (info->name == typeName) return true;
  return false;
}

engine::SceneObject* byPath(const engine::SceneObject& from, const std::string& path) {
  if (from.path() == path) return const_cast<engine::SceneObject*>(&from);
  for (auto& child : from.children())
    if (engine::SceneObject* found = byPath(*child, path)) return found;
  return nullptr;
}

}  // namespace

engine::Behaviour* behaviourNamed(const engine::SceneObject* o, std::string_view typeName) {
  if (!o) return nullptr;
  for (auto& c : o->components())
    if (auto* b = dynamic_cast<engine::Behaviour*>(c.get()); b && registeredAs(*b, typeName)) return b;
  return nullptr;
}

bool isShip(const engine::SceneObject* o) { return behaviourNamed(o, kShipMovement) != nullptr; }

bool hasPlayerController(const engine::SceneObject* o) { return behaviourNamed(o, kPlayerController) != nullptr; }

bool callNamed(engine::Behaviour* behaviour, std::string_view method) {
  const engine::TypeInfo* info = behaviour ? typeOf(*behaviour) : nullptr;
  const engine::MethodInfo* m = info ? info->findMethod(method) : nullptr;
  if (!m || m->takesArgument) return false;
  m->call(*behaviour, nullptr);
  return true;
}

engine::SceneObject* objectField(const engine::Behaviour* behaviour, std::string_view field) {
  const engine::TypeInfo* info = behaviour ? typeOf(*behaviour) : nullptr;
  const engine::FieldInfo* f = info ? info->findField(field) : nullptr;
  if (!f) return nullptr;
  const engine::json value = f->write(*behaviour);
  if (!value.is_string()) return nullptr;
  const std::string path = value.get<std::string>();
  if (engine::SceneObject* near = byPath(behaviour->object(), path)) return near;
  engine::World* world = behaviour->object().world();
  return world ? world->find(path) : nullptr;
}

}  // namespace kelda
