#pragma once
// Registering component types. Each component class describes, once and beside
// its own code, its fields (for scene files, dumps and copies) and its named
// methods (for delayed calls, animation events, UI bindings and scripts):
//
//   ENGINE_REGISTER(Vont_LevelStats, engine::Behaviour, "Vont_LevelStats") {
//     type.field("levelTime", &Vont_LevelStats::levelTime)
//         .method("GameOver", &Vont_LevelStats::GameOver);
//   }
//
// Field kinds come from the member's C++ type through Codec<T> (codec.hpp). The
// described types go into the type table of engine/core/type_registry.hpp.

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>

#include "engine/core/component.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/data/codec.hpp"

namespace engine {

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  template <class M>
  TypeBuilder& field(std::string name, M T::*member) {
    FieldInfo f;
    f.name = std::move(name);
    f.read = [member](Component& c, const json& j, LoadContext& ctx) {
      Codec<M>::read(static_cast<T&>(c).*member, j, ctx);
    };
    f.write = [member](const Component& c) { return Codec<M>::write(static_cast<const T&>(c).*member); };
    if constexpr (requires(M& m, const RefRemap& r) { Codec<M>::remap(m, r); }) {
      f.remap = [member](Component& c, const RefRemap& r) { Codec<M>::remap(static_cast<T&>(c).*member, r); };
    }
    info_.fields.push_back(std::move(f));
    return *this;
  }

  // A rule the content checker and every load apply to this type's values.
  TypeBuilder& check(std::function<std::string(const T&)> rule) {
    info_.check = [rule = std::move(rule)](const Component& c) { return rule(static_cast<const T&>(c)); };
    return *this;
  }

  // A rule for the argument UI actions in files give the method `name`
  // (registered before this): see MethodInfo::checkArgument.
  TypeBuilder& argumentCheck(std::string_view name, std::function<std::string(const T&, const json&)> rule) {
    for (MethodInfo& m : info_.methods)
      if (m.name == name)
        m.checkArgument = [rule](const Component& c, const json& j) { return rule(static_cast<const T&>(c), j); };
    return *this;
  }

  template <class R>
  TypeBuilder& method(std::string name, R (T::*fn)()) {
    info_.methods.push_back(
        {std::move(name), false, [fn](Component& c, const json*) { (static_cast<T&>(c).*fn)(); }, nullptr});
    return *this;
  }

  template <class R, class A>
  TypeBuilder& method(std::string name, R (T::*fn)(A)) {
    using Arg = std::remove_cvref_t<A>;
    info_.methods.push_back({std::move(name), true, [fn](Component& c, const json* j) {
                               Arg value{};
                               if (j) {
                                 NoReferences ctx;
                                 Codec<Arg>::read(value, *j, ctx);
                               }
                               (static_cast<T&>(c).*fn)(value);
                             },
                             nullptr});
    return *this;
  }

 private:
  TypeInfo& info_;
};

// Describes T (registered base Base) through `describe` and adds it to the
// type table. ENGINE_REGISTER is the usual way in.
template <class T, class Base>
bool registerType(std::string name, void (*describe)(TypeBuilder<T>&), const char* source = "") {
  static_assert(std::is_base_of_v<Component, T>);
  auto info = std::make_unique<TypeInfo>();
  info->name = std::move(name);
  info->source = source;
  info->type = typeid(T);
  if constexpr (!std::is_same_v<T, Base>) info->base = std::type_index(typeid(Base));
  if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
    info->create = [] {
      auto c = std::make_unique<T>();
      if constexpr (std::is_base_of_v<Behaviour, T>) setHooksFor<T>(*c);
      return std::unique_ptr<Component>(std::move(c));
    };
  }
  if constexpr (!std::is_abstract_v<T> && std::is_copy_constructible_v<T>) {
    info->clone = [](const Component& original) {
      return std::unique_ptr<Component>(std::make_unique<T>(static_cast<const T&>(original)));
    };
  }
  TypeBuilder<T> builder(*info);
  if (describe) describe(builder);
  Registry::get().insert(std::move(info));
  return true;
}

}  // namespace engine

// Registers T (whose registered base is BASE) under NAME; the block that
// follows describes it through `type`.
#define ENGINE_REGISTER(T, BASE, NAME)                                                         \
  static void ENGINE_REGISTRY_CAT(engineDescribe_, __LINE__)(::engine::TypeBuilder<T> & type); \
  [[maybe_unused]] static const bool ENGINE_REGISTRY_CAT(engineRegistered_, __LINE__) =        \
      ::engine::registerType<T, BASE>(NAME, &ENGINE_REGISTRY_CAT(engineDescribe_, __LINE__), __FILE__); \
  static void ENGINE_REGISTRY_CAT(engineDescribe_, __LINE__)([[maybe_unused]] ::engine::TypeBuilder<T> & type)
