/*
 * Owns the description of each registered component type and finds it by name or by C++ type.
 * types_ holds the entries and both maps point at them. A type names its base by type index, and
 * the searches climb that chain through the registry.
 */
#include "engine/core/type_registry.hpp"

#include "engine/core/log.hpp"

namespace engine {

Registry& Registry::get() {
  static Registry registry;
  return registry;
}

void Registry::insert(std::unique_ptr<TypeInfo> info) {
  if (byName_.count(info->name)) {
    log::error("type '" + info->name + "' is registered twice");
    return;
  }
  // The pointers stay good as types_ grows, because each entry has its own allocation.
  byName_[info->name] = info.get();
  byType_[info->type] = info.get();
  types_.push_back(std::move(info));
}

const TypeInfo* Registry::find(std::string_view name) const {
  auto it = byName_.find(std::string(name));
  return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* Registry::find(std::type_index type) const {
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> Registry::all() const {
  std::vector<const TypeInfo*> out;
  for (auto& t : types_) out.push_back(t.get());
  return out;
}

const TypeInfo* TypeInfo::baseInfo() const { return base ? Registry::get().find(*base) : nullptr; }

const FieldInfo* TypeInfo::findField(std::string_view field) const {
  // Climbs from the type to its bases, so a derived field hides a base field of the same name.
  for (const TypeInfo* t = this; t; t = t->baseInfo())
    for (auto& f : t->fields)
      if (f.name == field) return &f;
  return nullptr;
}

const MethodInfo* TypeInfo::findMethod(std::string_view method) const {
  for (const TypeInfo* t = this; t; t = t->baseInfo())
    for (auto& m : t->methods)
      if (m.name == method) return &m;
  return nullptr;
}

void TypeInfo::forEachField(const std::function<void(const FieldInfo&)>& visit) const {
  // Recursion reaches the topmost base before any field is visited.
  if (const TypeInfo* b = baseInfo()) b->forEachField(visit);
  for (auto& f : fields) visit(f);
}

bool TypeInfo::isA(std::type_index other) const {
  // A type counts as being itself.
  for (const TypeInfo* t = this; t; t = t->baseInfo())
    if (t->type == other) return true;
  return false;
}

}  // namespace engine
