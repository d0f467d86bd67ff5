/*
 * Reads, checks, writes and runs UI actions, which name a method of a component on a scene object.
 * Reading resolves the target and looks up component and method in the registry, so a wrong name
 * fails at load. actionsProblem then tests written arguments against the target itself. invoke
 * repeats the lookup by name each time it runs, because the target can change or vanish after
 * loading, and logs a failed lookup.
 */
#include "engine/ui/binding.hpp"

#include "engine/core/log.hpp"
#include "engine/data/registry.hpp"

namespace engine {
namespace {
constexpr const char* kObjectType = "SceneObject";

bool objectMethod(std::string_view method) { return method == "SetActive" || method == "ToggleActive"; }

// Takes the first match in component order. A base type's name matches too, so "UiGraphic" can
// find an Image; components without type info are passed over.
Component* findComponent(const SceneObject& o, const TypeInfo& type) {
  for (auto& c : o.components())
    if (const TypeInfo* t = c->typeInfo(); t && t->isA(type.type)) return c.get();
  return nullptr;
}
}  // namespace

void Codec<UiBinding>::read(UiBinding& v, const json& j, LoadContext& ctx) {
  if (!j.is_object()) throw FieldError("an action {\"target\": {\"object\": \"id\"}, \"component\", \"method\"}");
  // Unknown keys are refused so that a misspelt "argument" fails the load instead of being dropped
  // silently.
  for (auto& [key, value] : j.items())
    if (key != "target" && key != "component" && key != "method" && key != "argument")
      throw FieldError("target, component, method or argument; '" + key + "' is none of them");
  if (!j.contains("target") || !j.contains("component") || !j.contains("method"))
    throw FieldError("an action with \"target\", \"component\" and \"method\"");
  // Filled apart from v and moved over at the end, so a throw on the way leaves v unchanged.
  UiBinding b;
  try {
    Codec<Ref<SceneObject>>::read(b.target, j["target"], ctx);
  } catch (const FieldError& e) {
    // Puts the key in front of the nested message, so the error text still tells where the fault
    // is.
    throw FieldError(std::string(".target: ") + e.what());
  }
  if (!b.target) throw FieldError(".target: an object, not null");
  if (!j["component"].is_string()) throw FieldError(".component: a component type name");
  if (!j["method"].is_string()) throw FieldError(".method: a method name");
  b.component = j["component"].get<std::string>();
  b.method = j["method"].get<std::string>();
  // A written null counts as no argument, so the method gets the firing control's value instead.
  if (j.contains("argument") && !j["argument"].is_null()) b.argument = j["argument"];
  if (b.component == kObjectType) {
    if (!objectMethod(b.method))
      throw FieldError(".method: \"SetActive\" or \"ToggleActive\" for SceneObject, not \"" + b.method + "\"");
  } else {
    const TypeInfo* type = Registry::get().find(b.component);
    if (!type) throw FieldError(".component: a registered component type; '" + b.component + "' is not one");
    // The target's components must already be attached when the action is read, or this check
    // refuses it.
    if (!findComponent(*b.target, *type))
      throw FieldError(".component: a component that '" + b.target->name + "' has; it has no " + b.component);
    if (!type->findMethod(b.method))
      throw FieldError(".method: a method of " + b.component + "; it has no '" + b.method + "'");
  }
  v = std::move(b);
}

std::string actionsProblem(const std::vector<UiBinding>& actions, std::string_view list) {
  for (size_t i = 0; i < actions.size(); ++i) {
    const UiBinding& a = actions[i];
    // Without a written argument there is nothing to test yet, and the object's own methods have
    // no registry entry.
    if (!a.argument || !a.target || a.component == kObjectType) continue;
    const TypeInfo* type = Registry::get().find(a.component);
    const MethodInfo* method = type ? type->findMethod(a.method) : nullptr;
    const Component* target = type ? findComponent(*a.target, *type) : nullptr;
    if (!method || !method->checkArgument || !target) continue;
    // The index counts from 0: a refused second action in "onClick" starts with "onClick/1".
    if (std::string expected = method->checkArgument(*target, *a.argument); !expected.empty())
      return std::string(list) + "/" + std::to_string(i) + " (" + a.component + "." + a.method + "): " + expected;
  }
  return "";
}

json Codec<UiBinding>::write(const UiBinding& v) {
  json j = {{"target", Codec<Ref<SceneObject>>::write(v.target)}, {"component", v.component}, {"method", v.method}};
  if (v.argument) j["argument"] = *v.argument;
  return j;
}

void UiBinding::invoke(const json* value) const {
  SceneObject* o = target.get();
  if (!o) {
    log::error("UI action " + component + "." + method + ": its target is gone");
    return;
  }
  // The written argument wins: with 0.1 written, a slider firing 0.7 still passes 0.1.
  const json* arg = argument ? &*argument : value;
  if (component == kObjectType) {
    if (method == "ToggleActive")
      o->setActive(!o->activeSelf());
    else if (method == "SetActive")
      o->setActive(arg && arg->is_boolean() ? arg->get<bool>() : true);
    return;
  }
  const TypeInfo* type = Registry::get().find(component);
  Component* c = type ? findComponent(*o, *type) : nullptr;
  const MethodInfo* m = type ? type->findMethod(method) : nullptr;
  if (!c || !m) {
    log::error("UI action: '" + o->name + "' has no " + component + "." + method);
    return;
  }
  try {
    m->call(*c, m->takesArgument ? arg : nullptr);
  } catch (const std::exception& e) {
    log::error("UI action " + component + "." + method + " on '" + o->name + "': " + e.what());
  }
}

}  // namespace engine
