#pragma once
// Scene and template files.
//
// A scene file:   {"name": "Menu", "objects": [object, ...]}
// A template file: one object.
// An object:
//   {"name": "Car", "id": "car", "tag": "Player", "layer": 8, "active": true,
//    "position": [0, 0, 5], "rotation": [0, 90, 0], "scale": [1, 1, 1],
//    "components": [{"type": "Rigidbody", "enabled": true, "mass": 2}, ...],
//    "children": [object, ...]}
// or a copy of a template with changes:
//   {"template": "templates/car.json", "id": "car2", "position": [4, 0, 0],
//    "components": [{"type": "Rigidbody", "mass": 3}],      merged by type
//    "overrides": {"Body/Wheel": {"active": false, "components": [...]}},
//    "children": [object, ...]}                                 added
// Every key is optional. References name an object by its "id" in the same
// file, or a descendant of it: {"object": "car2/Body/Wheel"}.
//
// A file nests arrays and objects at most JsonLimits::kDefaultDepth deep, and
// templates nest at most kMaxTemplateNesting deep; a key given twice in one
// object is an error.
//
// Loading collects every error (file, JSON path, what was expected); a file
// with any error yields no objects at all.

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/scene_object.hpp"
#include "engine/data/codec.hpp"
#include "engine/data/content.hpp"

namespace engine {

struct LoadError {
  std::string file;
  std::string path;      // JSON pointer into the file, e.g. /objects/2/components/0/speed
  std::string expected;  // what should have been there
  std::string text() const;
};

struct LoadedScene {
  std::string file;
  std::string name;
  std::vector<std::unique_ptr<SceneObject>> roots;
  std::vector<LoadError> errors;
  bool ok() const { return errors.empty(); }
};

// A file read and parsed, before any object is made (safe off the main thread).
struct ParsedFile {
  std::string file;
  nlohmann::json doc;
  std::vector<LoadError> errors;
};

class SceneFiles {
 public:
  // Templates that use templates that use templates...: a chain longer than
  // this is refused (it would only end when the stack runs out).
  static constexpr size_t kMaxTemplateNesting = 32;

  explicit SceneFiles(Content& content = Content::get()) : content_(content) {}
  // The loader game code and the runner share.
  static SceneFiles& shared();

  ParsedFile parse(std::string_view file) const;
  // Builds a scene from its parsed document (taking values out of it).
  LoadedScene build(ParsedFile parsed);
  // Reads, parses and builds a scene file: the same scene and errors as
  // build(parse(file)), with each root object built as soon as it is read
  // instead of from a document of the whole file.
  LoadedScene loadScene(std::string_view file);

  // A template's stored tree, loaded once and then shared; null on errors,
  // which are appended to `errors`.
  std::shared_ptr<const Prototype> loadTemplate(std::string_view file, std::vector<LoadError>& errors);
  // Forgets loaded templates (content was unmounted).
  void clearTemplates() {
    std::lock_guard lock(templatesMutex_);
    templates_.clear();
  }

  Content& content() { return content_; }

 private:
  friend class FileBuilder;
  // The text of a content file; null (and an error) when there is none.
  std::optional<std::string> read(std::string_view file, std::vector<LoadError>& errors) const;

  Content& content_;
  std::map<std::string, std::shared_ptr<const Prototype>, std::less<>> templates_;
  std::vector<std::string> loading_;  // template files being loaded, to catch cycles
  // Scenes are also built on a loader thread (SceneManager::loadSceneAsync):
  // the template cache and the chain being loaded are one thread's at a time.
  std::recursive_mutex templatesMutex_;
};

}  // namespace engine
