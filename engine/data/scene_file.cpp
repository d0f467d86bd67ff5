#include "engine/data/scene_file.hpp"

#include <algorithm>
#include <set>

#include "engine/core/world.hpp"
#include "engine/data/id_table.hpp"
#include "engine/data/json_reader.hpp"
#include "engine/data/registry.hpp"

namespace engine {
namespace {
// The key of the note a generated file carries at its top ("made by ...; do not edit").
constexpr const char* kGeneratedNote = "generated";
}  // namespace

std::string LoadError::text() const {
  return file + ": " + (path.empty() ? std::string("/") : path) + ": expected " + expected;
}

SceneFiles& SceneFiles::shared() {
  static SceneFiles files;
  return files;
}

std::optional<std::string> SceneFiles::read(std::string_view file, std::vector<LoadError>& errors) const {
  if (!isSafeContentPath(file)) {
    errors.push_back({std::string(file), "", "a relative content path without '..'"});
    return std::nullopt;
  }
  auto text = content_.read(file);
  if (!text) errors.push_back({std::string(file), "", "a file that exists"});
  return text;
}

ParsedFile SceneFiles::parse(std::string_view file) const {
  ParsedFile out{std::string(file), nullptr, {}};
  const auto text = read(file, out.errors);
  if (!text) return out;
  JsonRead doc = readJson(*text);
  if (doc.ok())
    out.doc = std::move(doc.doc);
  else
    out.errors.push_back({out.file, doc.path, doc.error});
  return out;
}

// Who may set an object's private prototype flag.
struct ObjectBuilder {
  static void markPrototype(SceneObject& o) {
    o.prototype_ = true;
    for (auto& c : o.children_) markPrototype(*c);
  }
};

// Builds the objects of one file in one walk over its document: objects,
// components and every field that holds no reference. Fields that hold
// references are read after the walk, once every object of the file exists
// (so that references may point forwards). A field holds references when its
// codec has a remap (copies need one for every reference), so a codec that
// resolves objects must declare one.
class FileBuilder : public LoadContext {
 public:
  FileBuilder(SceneFiles& files, std::string file, std::vector<LoadError>& errors)
      : files_(files), file_(std::move(file)), errors_(errors) {}

  // Reads `j`, moving out of it the values of fields that hold references.
  std::unique_ptr<SceneObject> buildObject(json& j, const std::string& path);
  // Reads the fields left for after the walk and checks whole components.
  void finish();
  bool failed() const { return errors_.size() > errorsAtStart_; }

  SceneObject& resolveObject(std::string_view reference) override;
  TemplateRef loadTemplate(std::string_view path) override;
  std::string resolveAsset(std::string_view path) override;

 private:
  struct BuiltComponent {
    Component* component;
    const TypeInfo* type;
    std::string path;
  };
  // A field that holds references, read in finish(). Its value is moved out
  // of the document, which may be freed piece by piece as it is read.
  struct LaterField {
    size_t component;  // into built_
    const FieldInfo* field;
    json value;
    bool inFieldsObject;  // given inside the component's "fields" object
  };

  void error(const std::string& path, const std::string& expected) { errors_.push_back({file_, path, expected}); }
  void applyObject(SceneObject& o, json& j, const std::string& path, bool isTemplateCopy);
  void applyComponents(SceneObject& o, json& list, const std::string& path, bool mergeByType);
  void applyFields(size_t component, json& fields);
  void readField(const BuiltComponent& c, const FieldInfo& field, std::string_view key, const json& value,
                 bool inFieldsObject);
  // The path of a component's field, made only for an error.
  static std::string fieldPath(const BuiltComponent& c, std::string_view key, bool inFieldsObject) {
    return joinPath(inFieldsObject ? joinPath(c.path, "fields") : c.path, key);
  }
  // Reads the value at `path`/`key` (or at `path` when `key` is empty); the
  // path's text is made only for an error.
  template <class T>
  bool readValue(T& out, const json& j, const std::string& path, std::string_view key = {});
  static std::string joinPath(const std::string& path, std::string_view key) {
    return key.empty() ? path : path + "/" + std::string(key);
  }

  SceneFiles& files_;
  std::string file_;
  std::vector<LoadError>& errors_;
  size_t errorsAtStart_ = errors_.size();
  IdTable ids_;
  std::vector<BuiltComponent> built_;
  std::vector<LaterField> later_;
};

template <class T>
bool FileBuilder::readValue(T& out, const json& j, const std::string& path, std::string_view key) {
  NoReferences none;
  try {
    Codec<T>::read(out, j, none);
    return true;
  } catch (const FieldError& e) {
    error(joinPath(path, key), std::string(e.what()) + ", not " + describeJson(j));
    return false;
  } catch (const std::exception& e) {
    error(path, std::string("a value that can be read (") + e.what() + "), not " + describeJson(j));
    return false;
  }
}

std::unique_ptr<SceneObject> FileBuilder::buildObject(json& j, const std::string& path) {
  if (!j.is_object()) {
    error(path, "an object, not " + describeJson(j));
    return nullptr;
  }
  std::unique_ptr<SceneObject> o;
  const auto templateKey = j.find("template");
  const bool copy = templateKey != j.end();
  if (copy) {
    std::string templatePath;
    if (!readValue(templatePath, *templateKey, path, "template")) return nullptr;
    auto prototype = files_.loadTemplate(templatePath, errors_);
    if (!prototype) {
      error(path + "/template", "a template that loads; '" + templatePath + "' does not");
      return nullptr;
    }
    o = World::copyTree(*prototype->root);
  } else {
    o = std::make_unique<SceneObject>("Object");
  }
  applyObject(*o, j, path, copy);

  if (const auto overridesKey = copy ? j.find("overrides") : j.end(); overridesKey != j.end()) {
    json& overrides = *overridesKey;
    if (!overrides.is_object()) {
      error(path + "/overrides", "an object of child paths");
    } else {
      for (auto& [childPath, change] : overrides.items()) {
        std::string at = path + "/overrides/" + childPath;
        SceneObject* target = childPath.empty() ? o.get() : o->find(childPath);
        if (!target) {
          error(at, "a child path inside the template; it has no '" + childPath + "'");
          continue;
        }
        if (!change.is_object()) {
          error(at, "an object of changes");
          continue;
        }
        applyObject(*target, change, at, true);
      }
    }
  }
  if (const auto idKey = j.find("id"); idKey != j.end()) {
    std::string id;
    if (readValue(id, *idKey, path, "id")) {
      if (id.empty() || id.find('/') != std::string::npos)
        error(path + "/id", "an id without '/'");
      else if (!ids_.add(id, o.get()))
        error(path + "/id", "an id not used before in this file; '" + id + "' is");
    }
  }
  return o;
}

void FileBuilder::applyObject(SceneObject& o, json& j, const std::string& path, bool isTemplateCopy) {
  static const char* keys[] = {"name",  "id",         "tag",      "layer",     "active",   "position",
                               "rotation", "scale", "components", "children", "template", "overrides"};
  for (auto& [keyText, value] : j.items()) {
    const std::string_view key = keyText;
    if (key == "name") {
      readValue(o.name, value, path, key);
    } else if (key == "tag") {
      readValue(o.tag, value, path, key);
    } else if (key == "layer") {
      int layer = 0;
      if (readValue(layer, value, path, key)) {
        if (layer < 0 || layer > 31)
          error(joinPath(path, key), "a layer from 0 to 31, not " + describeJson(value));
        else
          o.layer = layer;
      }
    } else if (key == "active") {
      bool active = true;
      if (readValue(active, value, path, key)) o.setActive(active);
    } else if (key == "position") {
      vec3 p;
      if (readValue(p, value, path, key)) o.setLocalPosition(p);
    } else if (key == "rotation") {
      quat r;
      if (readValue(r, value, path, key)) o.setLocalRotation(r);
    } else if (key == "scale") {
      vec3 s;
      if (readValue(s, value, path, key)) o.setLocalScale(s);
    } else if (key == "components") {
      applyComponents(o, value, joinPath(path, key), isTemplateCopy);
    } else if (key == "children") {
      if (!value.is_array()) {
        error(joinPath(path, key), "an array of objects");
        continue;
      }
      for (size_t i = 0; i < value.size(); ++i) {
        auto child = buildObject(value[i], path + "/children/" + std::to_string(i));
        if (!child) continue;
        // A detached tree: parent links are set directly.
        World::attachDetached(o, std::move(child));
      }
    } else if (key == "id" || key == "template" || key == "overrides") {
      // handled by buildObject
    } else if (key == kGeneratedNote && path.empty()) {
      // A note at the top of a template file for people reading it; it sets nothing.
      std::string note;
      readValue(note, value, path, key);
    } else {
      std::string known;
      for (const char* k : keys) known += std::string(known.empty() ? "" : ", ") + k;
      error(joinPath(path, key), "one of the object keys (" + known + "); '" + keyText + "' is not one");
    }
  }
}

void FileBuilder::applyComponents(SceneObject& o, json& list, const std::string& path, bool mergeByType) {
  if (!list.is_array()) {
    error(path, "an array of components");
    return;
  }
  for (size_t i = 0; i < list.size(); ++i) {
    json& c = list[i];
    std::string at = path + "/" + std::to_string(i);
    const auto typeKey = c.is_object() ? c.find("type") : c.end();
    if (typeKey == c.end() || !typeKey->is_string()) {
      error(at, "a component {\"type\": \"Name\", ...fields}");
      continue;
    }
    const std::string& typeName = typeKey->get_ref<const std::string&>();
    const TypeInfo* type = Registry::get().find(typeName);
    if (!type) {
      error(at + "/type", "a registered component type; '" + typeName + "' is not one");
      continue;
    }
    Component* target = nullptr;
    if (mergeByType)
      for (auto& existing : o.components())
        if (existing->typeInfo() == type) {
          target = existing.get();
          break;
        }
    if (!target) {
      if (!type->create) {
        error(at + "/type", "a component type that can be created; '" + typeName + "' is abstract");
        continue;
      }
      target = &o.addComponent(type->create());
    }
    if (const auto enabledKey = c.find("enabled"); enabledKey != c.end()) {
      auto* b = dynamic_cast<Behaviour*>(target);
      bool enabled = true;
      if (!b)
        error(at + "/enabled", "no enabled flag; '" + typeName + "' has none");
      else if (readValue(enabled, *enabledKey, at, "enabled"))
        b->setEnabled(enabled);
    }
    built_.push_back({target, type, std::move(at)});
    applyFields(built_.size() - 1, c);
  }
}

void FileBuilder::applyFields(size_t component, json& fields) {
  const BuiltComponent& c = built_[component];
  // A field holding no reference is read now, while its value is still in the
  // cache; one holding references once every object of the file exists.
  auto take = [&](const std::string& key, json& value, bool inFieldsObject) {
    const FieldInfo* field = c.type->findField(key);
    if (!field) {
      error(fieldPath(c, key, inFieldsObject), "a field of " + c.type->name + "; it has no '" + key + "'");
    } else if (field->remap) {
      later_.push_back({component, field, std::move(value), inFieldsObject});
    } else {
      readField(c, *field, key, value, inFieldsObject);
    }
  };
  for (auto& [keyText, value] : fields.items()) {
    const std::string_view key = keyText;
    if (key == "type" || key == "enabled") continue;
    // Fields may also sit in a "fields" object, as object dumps write them; that
    // is how a field named "type" or "enabled" is given.
    if (key == "fields" && !c.type->findField("fields")) {
      if (!value.is_object()) {
        error(joinPath(c.path, key), "an object of fields, not " + describeJson(value));
        continue;
      }
      for (auto& [inner, innerValue] : value.items()) take(inner, innerValue, true);
      continue;
    }
    take(keyText, value, false);
  }
}

void FileBuilder::readField(const BuiltComponent& c, const FieldInfo& field, std::string_view key, const json& value,
                            bool inFieldsObject) {
  try {
    field.read(*c.component, value, *this);
  } catch (const FieldError& e) {
    error(fieldPath(c, key, inFieldsObject), std::string(e.what()) + ", not " + describeJson(value));
  } catch (const std::exception& e) {
    error(fieldPath(c, key, inFieldsObject), std::string("a value this field takes (") + e.what() + "), not " + describeJson(value));
  }
}

void FileBuilder::finish() {
  for (const LaterField& f : later_) {
    const BuiltComponent& c = built_[f.component];
    readField(c, *f.field, f.field->name, f.value, f.inFieldsObject);
  }
  // Rules over whole components, once every reference in the file resolves.
  // (A component given twice, as a template copy's override, is checked once.)
  std::set<const Component*> checked;
  for (const BuiltComponent& c : built_) {
    bool hasRule = false;
    for (const TypeInfo* t = c.type; t && !hasRule; t = t->baseInfo()) hasRule = static_cast<bool>(t->check);
    if (!hasRule || !checked.insert(c.component).second) continue;
    for (const TypeInfo* t = c.type; t; t = t->baseInfo())
      if (t->check)
        if (std::string expected = t->check(*c.component); !expected.empty()) error(c.path, expected);
  }
  built_.clear();
  later_.clear();
}

SceneObject& FileBuilder::resolveObject(std::string_view reference) {
  size_t slash = reference.find('/');
  const std::string_view id = reference.substr(0, slash);
  SceneObject* named = ids_.find(id);
  if (!named) throw FieldError("a reference to an id in this file; '" + std::string(id) + "' is not one");
  if (slash == std::string_view::npos) return *named;
  std::string_view rest = reference.substr(slash + 1);
  SceneObject* o = named->find(rest);
  if (!o) throw FieldError("a child path under '" + std::string(id) + "'; it has no '" + std::string(rest) + "'");
  return *o;
}

TemplateRef FileBuilder::loadTemplate(std::string_view path) {
  auto prototype = files_.loadTemplate(path, errors_);
  if (!prototype) throw FieldError("a template that loads; '" + std::string(path) + "' does not");
  return TemplateRef{prototype};
}

std::string FileBuilder::resolveAsset(std::string_view path) {
  if (!isSafeContentPath(path)) throw FieldError("a relative content path without '..'");
  if (!files_.content().exists(path)) throw FieldError("an asset that exists; '" + std::string(path) + "' is missing");
  return std::string(path);
}

// A scene's objects, built one root at a time, and its own keys ("name",
// "objects", "generated"). Errors keep the order of a walk over the whole
// file: the scene's keys, then the objects', then the references' and rules'.
class SceneBuilder {
 public:
  SceneBuilder(SceneFiles& files, std::string file) : objects_(files, file, objectErrors_) {
    scene_.file = std::move(file);
  }

  void addRoot(size_t index, json& object) {
    if (auto o = objects_.buildObject(object, "/objects/" + std::to_string(index))) scene_.roots.push_back(std::move(o));
  }
  // Checks the scene's own keys; returns its array of objects, or null when
  // there is none to build.
  json* readSceneKeys(json& doc);
  LoadedScene finish() {
    objects_.finish();
    scene_.errors.insert(scene_.errors.end(), objectErrors_.begin(), objectErrors_.end());
    if (!scene_.ok()) scene_.roots.clear();  // nothing half-loaded
    return std::move(scene_);
  }
  // The text could not be read: only its errors, whatever was built from it.
  LoadedScene fail(std::vector<LoadError> errors) {
    scene_.errors = std::move(errors);
    scene_.roots.clear();
    return std::move(scene_);
  }

 private:
  LoadedScene scene_;
  std::vector<LoadError> objectErrors_;
  FileBuilder objects_;
};

json* SceneBuilder::readSceneKeys(json& doc) {
  auto error = [&](const std::string& path, const std::string& expected) {
    scene_.errors.push_back({scene_.file, path, expected});
  };
  if (!doc.is_object()) {
    error("", "a scene {\"name\": ..., \"objects\": [...]}");
    return nullptr;
  }
  for (auto& [key, value] : doc.items()) {
    if (key == "name") {
      if (value.is_string())
        scene_.name = value.get<std::string>();
      else
        error("/name", "a text");
    } else if (key == kGeneratedNote) {
      if (!value.is_string()) error("/" + key, "a text saying how the file is made");
    } else if (key != "objects") {
      error("/" + key, "\"name\", \"objects\" or \"generated\"; '" + key + "' is none of them");
    }
  }
  const auto objects = doc.find("objects");
  if (objects == doc.end() || !objects->is_array()) {
    error("/objects", "an array of objects");
    return nullptr;
  }
  return &*objects;
}

LoadedScene SceneFiles::build(ParsedFile parsed) {
  SceneBuilder scene(*this, parsed.file);
  if (!parsed.errors.empty()) return scene.fail(std::move(parsed.errors));
  if (json* objects = scene.readSceneKeys(parsed.doc))
    for (size_t i = 0; i < objects->size(); ++i) scene.addRoot(i, (*objects)[i]);
  return scene.finish();
}

LoadedScene SceneFiles::loadScene(std::string_view file) {
  // Each root object is built as soon as the parser has read it, and its part
  // of the document freed.
  struct Roots : JsonElementSink {
    Roots(SceneFiles& files, std::string_view file) : files(files), file(file) { restart(); }
    void take(size_t index, json& object) override { scene->addRoot(index, object); }
    void restart() override { scene.emplace(files, std::string(file)); }
    SceneFiles& files;
    std::string_view file;
    std::optional<SceneBuilder> scene;
  } roots(*this, file);
  std::vector<LoadError> readErrors;
  const auto text = read(file, readErrors);
  if (!text) return roots.scene->fail(std::move(readErrors));
  JsonRead doc = readJsonStreaming(*text, "objects", roots);
  if (!doc.ok()) return roots.scene->fail({{std::string(file), doc.path, doc.error}});
  roots.scene->readSceneKeys(doc.doc);
  return roots.scene->finish();
}

std::shared_ptr<const Prototype> SceneFiles::loadTemplate(std::string_view file, std::vector<LoadError>& errors) {
  std::lock_guard lock(templatesMutex_);
  if (auto it = templates_.find(file); it != templates_.end()) return it->second;
  std::string name(file);
  if (std::find(loading_.begin(), loading_.end(), name) != loading_.end()) {
    errors.push_back({name, "", "a template that does not contain itself"});
    return nullptr;
  }
  if (loading_.size() >= kMaxTemplateNesting) {
    errors.push_back({name, "", "templates inside each other no deeper than " + std::to_string(kMaxTemplateNesting) +
                                    " (from '" + loading_.front() + "')"});
    return nullptr;
  }
  ParsedFile parsed = parse(file);
  if (!parsed.errors.empty()) {
    errors.insert(errors.end(), parsed.errors.begin(), parsed.errors.end());
    return nullptr;
  }
  loading_.push_back(name);
  size_t before = errors.size();
  FileBuilder builder(*this, name, errors);
  auto root = builder.buildObject(parsed.doc, "");
  builder.finish();
  loading_.pop_back();
  if (!root || errors.size() > before) return nullptr;
  ObjectBuilder::markPrototype(*root);
  auto prototype = std::make_shared<Prototype>(Prototype{name, std::move(root)});
  templates_.emplace(name, prototype);
  return prototype;
}

}  // namespace engine
