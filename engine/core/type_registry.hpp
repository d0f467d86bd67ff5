#pragma once
// The table of registered component types: what the world needs to copy a
// component, move its references and call its named methods. Types are
// described and added beside their own code with ENGINE_REGISTER
// (engine/data/registry.hpp), which also knows how fields read and write
// scene-file values.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"

namespace engine {

using json = nlohmann::json;

class LoadContext;  // what a field may ask of the file being read (engine/data/codec.hpp)

struct FieldInfo {
  std::string name;
  std::function<void(Component&, const json&, LoadContext&)> read;  // throws FieldError
  std::function<json(const Component&)> write;
  std::function<void(Component&, const RefRemap&)> remap;  // empty when the field holds no reference
};

struct MethodInfo {
  std::string name;
  bool takesArgument = false;
  // `argument` is null for a call without one; a bad argument throws FieldError.
  std::function<void(Component&, const json* argument)> call;
  // Optional rule for the argument a UI action written in a file gives it,
  // run once the file is read: empty when this component takes it, otherwise
  // what was expected (an index within a list, say).
  std::function<std::string(const Component&, const json& argument)> checkArgument;
};

struct TypeInfo {
  std::string name;
  std::string source;  // the source file that registered it, for cost reports by layer
  std::type_index type = typeid(void);
  std::optional<std::type_index> base;
  std::function<std::unique_ptr<Component>()> create;                   // null: abstract
  std::function<std::unique_ptr<Component>(const Component&)> clone;    // null: not copyable
  std::vector<FieldInfo> fields;
  std::vector<MethodInfo> methods;
  // Optional rule over a component's loaded values, run once every field of its
  // file is read (references resolved): empty when content is fine, otherwise
  // what was expected. A failed rule is a load error at the component's path.
  std::function<std::string(const Component&)> check;

  const TypeInfo* baseInfo() const;
  // Own fields and methods first, then the bases'.
  const FieldInfo* findField(std::string_view field) const;
  const MethodInfo* findMethod(std::string_view method) const;
  // Bases' fields first.
  void forEachField(const std::function<void(const FieldInfo&)>& visit) const;
  bool isA(std::type_index other) const;
};

class Registry {
 public:
  static Registry& get();

  // Adds a described type; a second type under a taken name is an error and is dropped.
  void insert(std::unique_ptr<TypeInfo> info);

  const TypeInfo* find(std::string_view name) const;
  const TypeInfo* find(std::type_index type) const;
  std::vector<const TypeInfo*> all() const;

 private:
  std::vector<std::unique_ptr<TypeInfo>> types_;
  std::unordered_map<std::string, TypeInfo*> byName_;
  std::unordered_map<std::type_index, TypeInfo*> byType_;
};

}  // namespace engine
