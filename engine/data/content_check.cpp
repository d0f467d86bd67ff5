#include "engine/data/content_check.hpp"

#include <set>

namespace engine {
namespace {
bool startsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

std::vector<ContentFileCheck>& fileChecks() {
  static std::vector<ContentFileCheck> checks;
  return checks;
}
}  // namespace

bool addContentFileCheck(ContentFileCheck check) {
  fileChecks().push_back(std::move(check));
  return true;
}

ContentReport checkContent(const std::filesystem::path& root) {
  ContentReport report;
  Content content;
  auto source = std::make_shared<DirectorySource>(root);
  content.mount(source);
  SceneFiles files(content);
  if (!std::filesystem::is_directory(root)) {
    report.errors.push_back({root.string(), "", "a content folder"});
    return report;
  }

  std::set<std::string> listedScenes;
  if (content.exists("scenes.json")) {
    ++report.filesChecked;
    ParsedFile list = files.parse("scenes.json");
    report.errors.insert(report.errors.end(), list.errors.begin(), list.errors.end());
    if (list.errors.empty()) {
      const json& scenes = list.doc.contains("scenes") ? list.doc["scenes"] : json();
      if (!scenes.is_array()) report.errors.push_back({"scenes.json", "/scenes", "an array of {\"name\", \"file\"}"});
      for (size_t i = 0; scenes.is_array() && i < scenes.size(); ++i) {
        const json& e = scenes[i];
        std::string at = "/scenes/" + std::to_string(i);
        if (!e.is_object() || !e.contains("file") || !e["file"].is_string() || !e.contains("name") ||
            !e["name"].is_string()) {
          report.errors.push_back({"scenes.json", at, "{\"name\": text, \"file\": text}"});
          continue;
        }
        std::string file = e["file"].get<std::string>();
        if (!content.exists(file)) report.errors.push_back({"scenes.json", at + "/file", "a scene file; '" + file + "' is missing"});
        listedScenes.insert(file);
      }
    }
  }

  for (const std::string& file : source->files()) {
    bool owned = false;
    for (const ContentFileCheck& c : fileChecks()) {
      if (!c.owns(file)) continue;
      ++report.filesChecked;
      c.check(content, file, report.errors);
      owned = true;
      break;
    }
    if (owned) continue;
    if (file == "scenes.json" || file.size() < 5 || file.substr(file.size() - 5) != ".json") continue;
    bool isTemplate = startsWith(file, "templates/");
    bool isScene = startsWith(file, "scenes/") || listedScenes.count(file);
    if (!isTemplate && !isScene) continue;  // other data (clips, manifests) has its own readers
    ++report.filesChecked;
    if (isTemplate) {
      files.loadTemplate(file, report.errors);
    } else {
      LoadedScene scene = files.loadScene(file);
      report.errors.insert(report.errors.end(), scene.errors.begin(), scene.errors.end());
    }
  }
  return report;
}

}  // namespace engine
