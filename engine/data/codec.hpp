#pragma once
// How each kind of field is written in scene files. One written form per kind:
//   bool true/false   int 3   float 2.5   text "abc"
//   vec2/vec3/vec4    [x, y(, z(, w))]
//   rotation (quat)   [pitch, yaw, roll] in degrees
//   colour            [r, g, b] or [r, g, b, a], 0..1
//   enum              its name, as registered with ENGINE_ENUM
//   list              [item, ...]
//   object reference  {"object": "id"} or {"object": "id/Child/Path"}; null for none
//   component ref.    the same; the component of the field's type on that object
//   template          {"template": "templates/car.json"}
//   asset             its path under the content root, e.g. "sounds/click.wav"
//   record            {"field": value, ...} of a type registered with ENGINE_RECORD
// A codec throws FieldError("what was expected") on a value of the wrong shape.

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/scene_object.hpp"

#define ENGINE_REGISTRY_CAT2(a, b) a##b
#define ENGINE_REGISTRY_CAT(a, b) ENGINE_REGISTRY_CAT2(a, b)

namespace engine {

using json = nlohmann::json;

struct FieldError : std::runtime_error {
  explicit FieldError(const std::string& expected) : std::runtime_error(expected) {}
};

// A stored object tree that is copied into the scene (a template file).
struct Prototype {
  std::string path;
  std::unique_ptr<SceneObject> root;
};

struct TemplateRef {
  std::shared_ptr<const Prototype> prototype;
  explicit operator bool() const { return prototype && prototype->root; }
  const SceneObject& root() const { return *prototype->root; }
  const std::string& path() const { return prototype->path; }
};

// What a codec may ask of the file being loaded.
class LoadContext {
 public:
  virtual ~LoadContext() = default;
  // "id" or "id/Child/Path"; throws FieldError when nothing answers.
  virtual SceneObject& resolveObject(std::string_view reference) = 0;
  virtual TemplateRef loadTemplate(std::string_view path) = 0;
  // Path of an asset as the content source names it; throws FieldError when missing.
  virtual std::string resolveAsset(std::string_view path) = 0;
};

// For values that cannot hold references (method arguments, scripts).
class NoReferences : public LoadContext {
 public:
  SceneObject& resolveObject(std::string_view) override { throw FieldError("no object reference here"); }
  TemplateRef loadTemplate(std::string_view) override { throw FieldError("no template reference here"); }
  std::string resolveAsset(std::string_view p) override { return std::string(p); }
};

std::string describeJson(const json& j);  // short text of a value for errors
// A number that a float holds (throws FieldError(expected) otherwise).
float floatFrom(const json& j, const char* expected);

template <class T, class Enable = void>
struct Codec;

template <>
struct Codec<bool> {
  static void read(bool& v, const json& j, LoadContext&) {
    if (!j.is_boolean()) throw FieldError("true or false");
    v = j.get<bool>();
  }
  static json write(bool v) { return v; }
};

template <>
struct Codec<int> {
  static void read(int& v, const json& j, LoadContext&);
  static json write(int v) { return v; }
};

template <>
struct Codec<int64_t> {
  static void read(int64_t& v, const json& j, LoadContext&);
  static json write(int64_t v) { return v; }
};

template <>
struct Codec<float> {
  static void read(float& v, const json& j, LoadContext&) { v = floatFrom(j, "a number"); }
  static json write(float v) { return v; }
};

template <>
struct Codec<double> {
  static void read(double& v, const json& j, LoadContext&) {
    if (!j.is_number()) throw FieldError("a number");
    v = j.get<double>();
  }
  static json write(double v) { return v; }
};

template <>
struct Codec<std::string> {
  static void read(std::string& v, const json& j, LoadContext&) {
    if (!j.is_string()) throw FieldError("a text");
    v = j.get<std::string>();
  }
  static json write(const std::string& v) { return v; }
};

void readFloats(float* out, int n, const json& j, const char* expected);

template <int N>
struct Codec<glm::vec<N, float, glm::defaultp>> {
  using V = glm::vec<N, float, glm::defaultp>;
  static void read(V& v, const json& j, LoadContext&) {
    static const char* expected[] = {"", "", "an array of 2 numbers", "an array of 3 numbers", "an array of 4 numbers"};
    readFloats(&v[0], N, j, expected[N]);
  }
  static json write(const V& v) {
    json a = json::array();
    for (int i = 0; i < N; ++i) a.push_back(v[i]);
    return a;
  }
};

template <>
struct Codec<quat> {
  static void read(quat& q, const json& j, LoadContext&) {
    vec3 e;
    readFloats(&e[0], 3, j, "an array of 3 angles in degrees");
    q = fromEuler(e);
  }
  static json write(const quat& q) { return Codec<vec3>::write(toEuler(q)); }
};

template <>
struct Codec<Color> {
  static void read(Color& c, const json& j, LoadContext&);
  static json write(const Color& c) { return json::array({c.r, c.g, c.b, c.a}); }
};

// Enums: names registered with ENGINE_ENUM(Type, {{"Name", Type::Value}, ...}).
template <class E>
struct EnumNames {
  static inline std::vector<std::pair<std::string, E>> names;
};

template <class E>
struct Codec<E, std::enable_if_t<std::is_enum_v<E>>> {
  static void read(E& v, const json& j, LoadContext&) {
    auto& names = EnumNames<E>::names;
    if (j.is_string()) {
      for (auto& [n, value] : names)
        if (n == j.get<std::string>()) {
          v = value;
          return;
        }
    } else if (j.is_number_integer() && names.empty()) {
      v = static_cast<E>(j.get<int>());
      return;
    }
    std::string expected = "one of";
    for (auto& [n, value] : names) expected += " \"" + n + "\"";
    throw FieldError(names.empty() ? "an integer" : expected);
  }
  static json write(E v) {
    for (auto& [n, value] : EnumNames<E>::names)
      if (value == v) return n;
    return static_cast<int>(v);
  }
};

template <class T>
struct Codec<std::vector<T>> {
  static void read(std::vector<T>& v, const json& j, LoadContext& ctx) {
    if (!j.is_array()) throw FieldError("an array");
    std::vector<T> out(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
      try {
        Codec<T>::read(out[i], j[i], ctx);
      } catch (const FieldError& e) {
        throw FieldError("[" + std::to_string(i) + "]: " + e.what());
      }
    }
    v = std::move(out);
  }
  static json write(const std::vector<T>& v) {
    json a = json::array();
    for (auto& x : v) a.push_back(Codec<T>::write(x));
    return a;
  }
  static void remap(std::vector<T>& v, const RefRemap& r)
    requires requires(T& x) { Codec<T>::remap(x, r); }
  {
    for (auto& x : v) Codec<T>::remap(x, r);
  }
};

std::string referenceText(const json& j);  // the "object" text of a reference, or throws

template <>
struct Codec<Ref<SceneObject>> {
  static void read(Ref<SceneObject>& v, const json& j, LoadContext& ctx) {
    if (j.is_null()) {
      v.reset();
      return;
    }
    v = &ctx.resolveObject(referenceText(j));
  }
  static json write(const Ref<SceneObject>& v) { return v ? json(v->path()) : json(nullptr); }
  static void remap(Ref<SceneObject>& v, const RefRemap& r) {
    if (auto it = r.find(v.get()); v && it != r.end()) v = static_cast<SceneObject*>(it->second);
  }
};

template <class T>
struct Codec<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
  static void read(Ref<T>& v, const json& j, LoadContext& ctx) {
    if (j.is_null()) {
      v.reset();
      return;
    }
    SceneObject& o = ctx.resolveObject(referenceText(j));
    T* c = o.get<T>();
    if (!c) throw FieldError("an object that has the component this field needs; '" + o.name + "' has none");
    v = c;
  }
  static json write(const Ref<T>& v) { return v ? json(v->object().path()) : json(nullptr); }
  static void remap(Ref<T>& v, const RefRemap& r) {
    if (auto it = r.find(v.get()); v && it != r.end()) v = dynamic_cast<T*>(static_cast<Component*>(it->second));
  }
};

template <>
struct Codec<TemplateRef> {
  static void read(TemplateRef& v, const json& j, LoadContext& ctx);
  static json write(const TemplateRef& v) { return v ? json{{"template", v.path()}} : json(nullptr); }
};

// Records: plain structs of fields inside a component, e.g. a list of levels.
template <class S>
struct RecordFields {
  struct Field {
    std::string name;
    std::function<void(S&, const json&, LoadContext&)> read;
    std::function<json(const S&)> write;
    std::function<void(S&, const RefRemap&)> remap;
  };
  static inline std::vector<Field> fields;
  static inline bool registered = false;

  template <class M>
  RecordFields& field(std::string name, M S::*member) {
    Field f{std::move(name),
            [member](S& s, const json& j, LoadContext& ctx) { Codec<M>::read(s.*member, j, ctx); },
            [member](const S& s) { return Codec<M>::write(s.*member); },
            {}};
    if constexpr (requires(M& m, const RefRemap& r) { Codec<M>::remap(m, r); })
      f.remap = [member](S& s, const RefRemap& r) { Codec<M>::remap(s.*member, r); };
    fields.push_back(std::move(f));
    return *this;
  }
};

template <class S>
struct Codec<S, std::enable_if_t<std::is_class_v<S> && std::is_aggregate_v<S>>> {
  static void read(S& v, const json& j, LoadContext& ctx) {
    if (!j.is_object()) throw FieldError("an object of fields");
    for (auto& [key, value] : j.items()) {
      bool found = false;
      for (auto& f : RecordFields<S>::fields)
        if (f.name == key) {
          try {
            f.read(v, value, ctx);
          } catch (const FieldError& e) {
            throw FieldError("." + key + ": " + e.what());
          }
          found = true;
          break;
        }
      if (!found) throw FieldError("a known field; '" + key + "' is not one");
    }
  }
  static json write(const S& v) {
    json o = json::object();
    for (auto& f : RecordFields<S>::fields) o[f.name] = f.write(v);
    return o;
  }
  static void remap(S& v, const RefRemap& r) {
    for (auto& f : RecordFields<S>::fields)
      if (f.remap) f.remap(v, r);
  }
};

}  // namespace engine

#define ENGINE_ENUM(E, ...)                                                                            \
  [[maybe_unused]] static const bool ENGINE_REGISTRY_CAT(engineEnum_, __LINE__) = [] {                  \
    ::engine::EnumNames<E>::names = std::vector<std::pair<std::string, E>> __VA_ARGS__;                 \
    return true;                                                                                        \
  }()

// Describes the fields of a plain struct used as a record inside components:
//   ENGINE_RECORD(LevelEntry) { record.field("time", &LevelEntry::time); }
#define ENGINE_RECORD(S)                                                                                  \
  static void ENGINE_REGISTRY_CAT(engineRecord_, __LINE__)(::engine::RecordFields<S> & record);           \
  [[maybe_unused]] static const bool ENGINE_REGISTRY_CAT(engineRecordDone_, __LINE__) = [] {              \
    ::engine::RecordFields<S> r;                                                                          \
    ENGINE_REGISTRY_CAT(engineRecord_, __LINE__)(r);                                                      \
    ::engine::RecordFields<S>::registered = true;                                                         \
    return true;                                                                                          \
  }();                                                                                                    \
  static void ENGINE_REGISTRY_CAT(engineRecord_, __LINE__)(::engine::RecordFields<S> & record)

