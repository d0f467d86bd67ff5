/*
 * Looks up behaviours and methods through the engine's type information. A null from
 * behaviourNamed can go straight into callNamed, which then returns false.
 */
#include "game/orvex/orvex_named_parts.hpp"

#include "engine/core/type_registry.hpp"

namespace orvex {

engine::Behaviour* behaviourNamed(const engine::SceneObject* o, std::string_view typeName) {
  if (!o) return nullptr;
  for (const auto& c : o->components()) {
    auto* b = dynamic_cast<engine::Behaviour*>(c.get());
    // Components that are not behaviours, or carry no type information, are passed over.
    const engine::TypeInfo* info = b ? b->typeInfo() : nullptr;
    if (info && info->name == typeName) return b;
  }
  return nullptr;
}

bool callNamed(engine::Behaviour* b, std::string_view method, const nlohmann::json* argument) {
  const engine::TypeInfo* info = b ? b->typeInfo() : nullptr;
  const engine::MethodInfo* m = info ? info->findMethod(method) : nullptr;
  if (!m) return false;
  m->call(*b, argument);
  return true;
}

}  // namespace orvex
