#pragma once
// A UI action written in a scene file: call a registered method of a
// component on a target object, with an optional argument.
//
//   {"target": {"object": "bar"}, "component": "Image", "method": "AddFillAmount", "argument": 0.1}
//
// "component": "SceneObject" reaches the object itself: "SetActive" (true or
// false) and "ToggleActive". Loading checks that the target has the component
// and the component has the method. A method that takes an argument and has
// none written gets the value of what fired it (a slider's new value), else
// its default.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/ref.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/data/codec.hpp"

namespace engine {

struct UiBinding {
  Ref<SceneObject> target;
  std::string component;
  std::string method;
  std::optional<json> argument;

  // Calls it; a target that is gone or lacks the method logs an error.
  void invoke(const json* value = nullptr) const;
};

// The first action whose written argument its method's rule refuses (see
// MethodInfo::checkArgument), as a load error text; empty when none does.
std::string actionsProblem(const std::vector<UiBinding>& actions, std::string_view list);

template <>
struct Codec<UiBinding> {
  static void read(UiBinding& v, const json& j, LoadContext& ctx);
  static json write(const UiBinding& v);
  static void remap(UiBinding& v, const RefRemap& r) { Codec<Ref<SceneObject>>::remap(v.target, r); }
};

}  // namespace engine
