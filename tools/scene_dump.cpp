// scene-dump: loads one scene or template file with the game's own loader and
// prints the tree it yields, one object a line: its path, tag, layer, own
// active flag, local position, rotation and scale, and every registered field of every
// component. Two files that print the same build the same objects, however
// they are written (inline or as template copies with overrides), so a change
// to a content generator can be checked for a runtime difference with diff.
//
//   scene-dump CONTENT_DIR FILE        e.g. scene-dump content scenes/vont_gameplay.json

#include <iostream>
#include <string>

#include "engine/core/log.hpp"
#include "engine/data/content.hpp"
#include "engine/data/dump.hpp"
#include "engine/data/scene_file.hpp"

namespace {

void print(const engine::SceneObject& o) {
  nlohmann::json line = engine::dumpObject(o);
  // Activity in the hierarchy is settled when the tree enters a world; a loaded
  // tree's value depends on how it was built, so only the object's own flag counts.
  line.erase("activeInHierarchy");
  line["tag"] = o.tag;
  line["layer"] = o.layer;
  engine::quat r = o.localRotation();
  engine::vec3 p = o.localPosition(), s = o.localScale();
  line["position"] = {p.x, p.y, p.z};
  line["rotation"] = {r.w, r.x, r.y, r.z};
  line["scale"] = {s.x, s.y, s.z};
  std::cout << line.dump() << '\n';
  for (auto& child : o.children()) print(*child);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: scene-dump CONTENT_DIR FILE\n";
    return 2;
  }
  engine::log::Capture quiet;
  engine::Content content;
  content.mount(std::make_shared<engine::DirectorySource>(argv[1]));
  engine::SceneFiles files(content);
  std::string file = argv[2];
  std::vector<engine::LoadError> errors;
  bool isTemplate = file.rfind("templates/", 0) == 0;
  if (isTemplate) {
    if (auto prototype = files.loadTemplate(file, errors)) print(*prototype->root);
  } else {
    engine::LoadedScene scene = files.loadScene(file);
    errors = scene.errors;
    for (auto& root : scene.roots) print(*root);
  }
  for (auto& e : errors) std::cerr << e.text() << '\n';
  return errors.empty() ? 0 : 1;
}
