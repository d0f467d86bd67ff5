/*
 * Calls a method known only by its type and method names, after checking that the type, the method
 * and a matching component exist.
 */
#include "game/common/call_by_name.hpp"

#include <string>

#include "engine/data/registry.hpp"
#include "engine/ui/binding.hpp"

namespace common {

bool callByName(engine::SceneObject* on, std::string_view type, std::string_view method) {
  if (!on) return false;
  const engine::TypeInfo* info = engine::Registry::get().find(std::string(type));
  if (!info || !info->findMethod(std::string(method))) return false;
  bool present = false;
  // isA also accepts components of derived types, so a base type's name finds a game's own copy.
  for (auto& c : on->components())
    if (const engine::TypeInfo* t = c->typeInfo(); t && t->isA(info->type)) present = true;
  if (!present) return false;
  // The call's own outcome is not looked at: true means the checks passed and the binding was
  // invoked.
  engine::UiBinding{on, std::string(type), std::string(method), std::nullopt}.invoke();
  return true;
}

}  // namespace common
