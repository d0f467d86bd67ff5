/*
 * Checks a content folder by loading its files and gathers the errors in one report instead of
 * stopping at the first. The entry point mounts the folder over its optional core, leaves out the
 * files of nested bundle folders and passes the rest on. Each file is first offered to the
 * registered checks, and unclaimed JSON goes to the scene loader if it is a scene or template.
 * Checks must be registered before a run to take part.
 */
#include "engine/data/content_check.hpp"

#include <algorithm>
#include <array>
#include <set>

namespace engine {
namespace fs = std::filesystem;
namespace {
bool startsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }
bool endsWith(const std::string& s, std::string_view tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// A function-local static is built on first use, so checks registered during static initialisation
// find a live list whatever the order of the source files.
std::vector<ContentFileCheck>& fileChecks() {
  static std::vector<ContentFileCheck> checks;
  return checks;
}

// Checks the build list and every scene, template and owned file of `files`.
void checkFiles(Content& content, const std::vector<std::string>& files, ContentReport& report) {
  SceneFiles loader(content);
  std::set<std::string> listedScenes;
  // Asks only the front source, the folder being checked, so a core's build list isn't checked
  // again for a bundle without one. At least one source must be mounted.
  if (content.sources().front()->exists("scenes.json")) {
    ++report.filesChecked;
    ParsedFile list = loader.parse("scenes.json");
    report.errors.insert(report.errors.end(), list.errors.begin(), list.errors.end());
    if (list.errors.empty()) {
      // Without a "scenes" key this is null, which is reported as not an array and skips the loop.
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
        // Looks through all sources, so a bundle may list a scene that lies in its core.
        if (!content.exists(file)) report.errors.push_back({"scenes.json", at + "/file", "a scene file; '" + file + "' is missing"});
        listedScenes.insert(file);
      }
    }
  }

  for (const std::string& file : files) {
    bool owned = false;
    // The first check that owns a file takes it; later checks and the scene loader don't see it.
    for (const ContentFileCheck& c : fileChecks()) {
      if (!c.owns(file)) continue;
      ++report.filesChecked;
      c.check(content, file, report.errors);
      owned = true;
      break;
    }
    if (owned) continue;
    if (file == "scenes.json" || !endsWith(file, ".json")) continue;
    bool isTemplate = startsWith(file, "templates/");
    // A build-list entry makes a file a scene wherever it lies: a listed "levels/one.json" is
    // loaded, an unlisted one is skipped. Under templates/ the template reading wins.
    bool isScene = startsWith(file, "scenes/") || listedScenes.count(file);
    if (!isTemplate && !isScene) continue;  // other data (clips, manifests) has its own readers
    ++report.filesChecked;
    if (isTemplate) {
      loader.loadTemplate(file, report.errors);
    } else {
      LoadedScene scene = loader.loadScene(file);
      report.errors.insert(report.errors.end(), scene.errors.begin(), scene.errors.end());
    }
  }
}
}  // namespace

bool addContentFileCheck(ContentFileCheck check) {
  fileChecks().push_back(std::move(check));
  return true;
}

bool isBundleFolder(const fs::path& folder) {
  std::error_code ec;
  return fs::is_regular_file(folder / "bundle.json", ec);
}

fs::path coreContentOf(const fs::path& bundleFolder) {
  fs::path folder = fs::absolute(bundleFolder).lexically_normal();
  // The trailing slash leaves an empty file name, so the first parent_path() only strips the
  // slash. Without this step the result would be the bundle folder itself.
  if (!folder.has_filename()) folder = folder.parent_path();  // "content/kelda/"
  return folder.parent_path();
}

// The reason returned is worded to follow "content for the bundle, not " in the caller's message.
std::optional<std::string> notBundleContent(const std::string& path) {
  static constexpr std::array<std::string_view, 10> kSource = {".py", ".pyc", ".sh", ".bash", ".c",
                                                               ".cc", ".cpp", ".h", ".hpp", ".cmake"};
  for (std::string_view tail : kSource)
    if (endsWith(path, tail)) return std::string("a generator's script or source code (it stays in tools/)");
  // The leading slash keeps a name such as "MyCMakeLists.txt" from matching.
  if (path.find("__pycache__/") != std::string::npos || path == "CMakeLists.txt" || endsWith(path, "/CMakeLists.txt"))
    return std::string("a build or script file (it stays out of bundles)");
  return std::nullopt;
}

std::vector<std::string> bundleFoldersIn(const fs::path& folder) {
  std::vector<std::string> out;
  std::error_code ec;
  for (auto& entry : fs::directory_iterator(folder, ec))
    if (entry.is_directory() && isBundleFolder(entry.path())) out.push_back(entry.path().filename().string());
  std::sort(out.begin(), out.end());
  return out;
}

ContentReport checkContent(const fs::path& root, const std::optional<fs::path>& core) {
  ContentReport report;
  if (!fs::is_directory(root)) {
    report.errors.push_back({root.string(), "", "a content folder"});
    return report;
  }
  if (core && !fs::is_directory(*core)) {
    report.errors.push_back({core->string(), "", "a core content folder to check the bundle over"});
    return report;
  }
  Content content;
  // The core goes in first so that `root` ends up in front, where checkFiles looks for scenes.json
  // and where its files hide the core's.
  if (core) content.mount(std::make_shared<DirectorySource>(*core));
  auto source = std::make_shared<DirectorySource>(root);
  content.mount(source);
  // Bundle folders inside are not part of this folder's content: they are checked on their own.
  std::vector<std::string> leaveOut = bundleFoldersIn(root);
  std::vector<std::string> files;
  for (std::string& f : source->files()) {
    bool inside = false;
    // With the slash added, the bundle "kelda" leaves out "kelda/a.json" but not "kelda2/a.json".
    for (const std::string& folder : leaveOut) inside |= startsWith(f, (folder + "/").c_str());
    if (!inside) files.push_back(std::move(f));
  }
  if (isBundleFolder(root))
    for (const std::string& f : files)
      if (auto why = notBundleContent(f)) report.errors.push_back({f, "", "content for the bundle, not " + *why});
  checkFiles(content, files, report);
  return report;
}

ContentReport checkContent(const fs::path& root) {
  return checkContent(root, isBundleFolder(root) ? std::optional(coreContentOf(root)) : std::nullopt);
}

}  // namespace engine
