/*
 * Turns one scene object into JSON, with the type registry writing the fields of each component. A
 * component without type information still gets an entry, with empty fields, so none is missing
 * from the list.
 */
#include "engine/data/dump.hpp"

#include "engine/data/registry.hpp"

namespace engine {

nlohmann::json dumpObject(const SceneObject& object) {
  json components = json::array();
  for (auto& c : object.components()) {
    json entry;
    const TypeInfo* type = c->typeInfo();
    entry["type"] = type ? type->name : "unregistered";
    // Other components get no "enabled" key at all, rather than a false one.
    if (auto* b = dynamic_cast<const Behaviour*>(c.get())) entry["enabled"] = b->enabled();
    json fields = json::object();
    if (type) type->forEachField([&](const FieldInfo& f) { fields[f.name] = f.write(*c); });
    entry["fields"] = std::move(fields);
    components.push_back(std::move(entry));
  }
  return {{"path", object.path()},
          {"active", object.activeSelf()},
          {"activeInHierarchy", object.activeInHierarchy()},
          {"position", {object.position().x, object.position().y, object.position().z}},
          {"components", std::move(components)}};
}

}  // namespace engine
