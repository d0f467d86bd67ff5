/*
 * Converts bundle manifests to and from JSON and checks them on the way in. parseManifest goes
 * field by field, stops at the first problem and reports its JSON path with what was expected
 * there. The paths it accepts are flattened by files(), which the archive reader compares with the
 * entries it found.
 */
#include "engine/bundle/manifest.hpp"

#include <algorithm>
#include <cctype>
#include <set>

#include "engine/data/content.hpp"
#include "engine/data/json_reader.hpp"

namespace engine {
using nlohmann::json;

bool isBundleName(std::string_view name) {
  // Dots are allowed within a name, but '.' and '..' alone are refused because they mean folders
  // in a path.
  return !name.empty() && name != "." && name != ".." && name.size() <= 128 &&
         std::all_of(name.begin(), name.end(), [](char c) {
           // The cast matters because isalnum is undefined for negative values, which a plain char
           // holds for non-ASCII bytes on some platforms.
           return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.';
         });
}

json BundleManifest::toJson() const {
  json scenesJson = json::array();
  for (auto& s : scenes) scenesJson.push_back({{"name", s.name}, {"file", s.file}});
  // The version is written as text, so one read as the integer 3 comes back as "3".
  return {{"format", BundleManifest::kFormat}, {"name", name},          {"version", version},
          {"scenes", scenesJson}, {"templates", templates}, {"assets", assets}};
}

// Scenes come first, then templates, then assets; a path listed twice appears twice.
std::vector<std::string> BundleManifest::files() const {
  std::vector<std::string> out;
  for (auto& s : scenes) out.push_back(s.file);
  out.insert(out.end(), templates.begin(), templates.end());
  out.insert(out.end(), assets.begin(), assets.end());
  return out;
}

bool parseManifest(std::string_view text, BundleManifest& out, std::string& error) {
  auto fail = [&](const std::string& path, const std::string& expected) {
    // Returns false so that callers can report and leave in one statement, with errors such as
    // "/scenes/2/name: expected a name not used before".
    error = path + ": expected " + expected;
    return false;
  };
  JsonRead read = readJson(text);
  if (!read.ok()) return fail(read.path.empty() ? "/" : read.path, read.error);
  const json& doc = read.doc;
  if (!doc.is_object()) return fail("/", "an object");
  // Looking up a missing key in a const json object is undefined, so each lookup here is guarded
  // by contains().
  if (!doc.contains("format") || doc["format"] != BundleManifest::kFormat) return fail("/format", "1");
  if (!doc.contains("name") || !doc["name"].is_string() || !isBundleName(doc["name"].get<std::string>()))
    return fail("/name", "a bundle name (letters, digits, '_', '-', '.')");
  // Clears what an earlier parse left. Failures above leave `out` unchanged; those below may leave
  // it partly filled.
  out = {};
  out.name = doc["name"].get<std::string>();
  // A missing version becomes null and fails the type checks below, so the field is required.
  const json& version = doc.contains("version") ? doc["version"] : json();
  if (version.is_string())
    out.version = version.get<std::string>();
  else if (version.is_number_integer())
    out.version = std::to_string(version.get<long long>());
  else
    return fail("/version", "a text or an integer");

  auto readPaths = [&](const char* key, std::vector<std::string>& into) {
    // A missing list is accepted and stays empty.
    if (!doc.contains(key)) return true;
    const json& list = doc[key];
    if (!list.is_array()) return fail(std::string("/") + key, "an array of content paths");
    for (size_t i = 0; i < list.size(); ++i) {
      if (!list[i].is_string() || !isSafeContentPath(list[i].get<std::string>()))
        return fail(std::string("/") + key + "/" + std::to_string(i), "a relative content path without '..'");
      into.push_back(list[i].get<std::string>());
    }
    return true;
  };
  if (doc.contains("scenes")) {
    const json& scenes = doc["scenes"];
    if (!scenes.is_array()) return fail("/scenes", "an array of {\"name\", \"file\"}");
    // Only names must be unique, since scenes are loaded by name; two names may share one file.
    std::set<std::string> names;
    for (size_t i = 0; i < scenes.size(); ++i) {
      const json& s = scenes[i];
      std::string at = "/scenes/" + std::to_string(i);
      if (!s.is_object() || !s.contains("name") || !s["name"].is_string() || s["name"].get<std::string>().empty())
        return fail(at + "/name", "a scene name");
      if (!s.contains("file") || !s["file"].is_string() || !isSafeContentPath(s["file"].get<std::string>()))
        return fail(at + "/file", "a relative content path without '..'");
      if (!names.insert(s["name"].get<std::string>()).second) return fail(at + "/name", "a name not used before");
      out.scenes.push_back({s["name"].get<std::string>(), s["file"].get<std::string>()});
    }
  }
  // The second list is read only if the first succeeds, so `error` keeps the first problem.
  return readPaths("templates", out.templates) && readPaths("assets", out.assets);
}

}  // namespace engine
