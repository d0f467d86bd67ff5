/*
 * Turns a content folder into a zip bundle. It drafts a manifest from bundle.json and the folder's
 * files, passes it through parseManifest, then checks that the listed files exist and that the
 * content loads. Writing starts only once no error has been collected, so a rejected folder leaves
 * the target file untouched. The parsed manifest, not the draft JSON, decides what goes into the
 * archive.
 */
#include "engine/bundle/pack.hpp"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/bundle/zip_writer.hpp"
#include "engine/core/log.hpp"
#include "engine/data/content.hpp"
#include "engine/data/content_check.hpp"
#include "engine/data/json_reader.hpp"

namespace engine {
namespace fs = std::filesystem;
using nlohmann::json;
namespace {
bool startsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }
bool endsWith(const std::string& s, const char* suffix) {
  std::string_view x(suffix);
  return s.size() >= x.size() && s.compare(s.size() - x.size(), x.size(), x) == 0;
}
// A dot at the start of any path component hides the file: textures/.cache/a.png is skipped as
// well as .gitignore.
bool hidden(const std::string& path) { return path[0] == '.' || path.find("/.") != std::string::npos; }
}  // namespace

PackResult packBundle(const fs::path& folder, const fs::path& bundleFile) {
  return packBundle(folder, bundleFile, coreContentOf(folder));
}

PackResult packBundle(const fs::path& folder, const fs::path& bundleFile, const std::optional<fs::path>& core) {
  PackResult out;
  auto fail = [&](std::string why) {
    out.errors.push_back(std::move(why));
    return out;
  };
  DirectorySource source(folder);
  auto description = source.read("bundle.json");
  if (!description) return fail((folder / "bundle.json").string() + ": missing");
  json desc = readJson(*description).doc;
  if (!desc.is_object()) return fail((folder / "bundle.json").string() + ": expected a JSON object");
  // Checked here because json::value() throws a type error when the key is present with a
  // non-string value.
  if (desc.contains("name") && !desc["name"].is_string())
    return fail((folder / "bundle.json").string() + ": /name: expected a bundle name");

  // The manifest is checked by the same reader that loads bundles.
  json manifest = {{"format", BundleManifest::kFormat},
                   {"name", desc.value("name", folder.filename().string())},
                   {"version", desc.contains("version") ? desc["version"] : json("1")},
                   {"scenes", json::array()},
                   {"templates", json::array()},
                   {"assets", json::array()}};
  std::vector<std::string> files = source.files();
  for (const std::string& f : files) {
    if (f == "bundle.json" || hidden(f)) continue;
    if (!isSafeContentPath(f)) return fail(f + ": not a safe content path");
    if (startsWith(f, "scenes/") && endsWith(f, ".json")) {
      // With an explicit scene list, scene files it leaves out are not packed at all, not even as
      // assets.
      if (desc.contains("scenes")) continue;
      json scene = readJson(source.read(f).value_or("")).doc;
      std::string name = scene.is_object() && scene.contains("name") && scene["name"].is_string()
                             ? scene["name"].get<std::string>()
                             : fs::path(f).stem().string();
      manifest["scenes"].push_back({{"name", name}, {"file", f}});
    } else if (startsWith(f, "templates/") && endsWith(f, ".json")) {
      manifest["templates"].push_back(f);
    } else {
      manifest["assets"].push_back(f);
    }
  }
  if (desc.contains("scenes")) manifest["scenes"] = desc["scenes"];

  std::string why;
  if (!parseManifest(manifest.dump(), out.manifest, why)) return fail((folder / "bundle.json").string() + ": " + why);
  // Problems from here on are gathered rather than returned at once, so one run reports them
  // together.
  for (const std::string& f : out.manifest.files())
    if (!source.exists(f)) out.errors.push_back((folder / f).string() + ": listed but missing");

  {
    log::Capture quiet;  // the loader's lines are reported as errors below
    ContentReport report = checkContent(folder, core);
    for (auto& e : report.errors) out.errors.push_back((folder / e.text()).string());
  }
  if (!out.errors.empty()) return out;

  // The error code is not examined: a bare file name has no parent to create, and a directory that
  // is really missing makes the zip writer fail below.
  std::error_code ec;
  fs::create_directories(bundleFile.parent_path(), ec);
  ZipWriter zip(bundleFile);
  bool ok = zip.add(BundleManifest::kEntry, out.manifest.toJson().dump(2) + "\n");
  // After the first failed add, the && skips the rest, so zip.error() still names that failure and
  // close() is not reached.
  for (const std::string& f : out.manifest.files()) ok = ok && zip.add(f, *source.read(f));
  if (!ok || !zip.close()) return fail(zip.error());
  out.ok = true;
  return out;
}

}  // namespace engine
