#include "tests/layers/layer_check.hpp"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <string_view>

namespace layers {
namespace fs = std::filesystem;
namespace {

// The folder a path belongs to, as the rules name folders: "engine/core",
// "kits/car", "game/launch", "game/vont", "app". A file straight in engine/,
// kits/ or game/ belongs to that folder; paths outside them to none ("").
std::string unitOf(std::string_view path) {
  const size_t first = path.find('/');
  const std::string_view top = path.substr(0, first);
  if (top == "app") return "app";
  if (top != "engine" && top != "kits" && top != "game") return "";
  const size_t second = first == std::string_view::npos ? first : path.find('/', first + 1);
  if (second == std::string_view::npos) return std::string(top);
  return std::string(path.substr(0, second));
}

// A pattern of the rule table: "engine/*" is engine/ and every folder in it,
// "self" the including folder itself, anything else that one folder.
bool matches(std::string_view pattern, std::string_view unit, std::string_view self = "") {
  if (pattern == "self") return unit == self;
  if (pattern.ends_with("/*")) {
    const std::string_view top = pattern.substr(0, pattern.size() - 2);
    return unit == top || (unit.size() > top.size() && unit.starts_with(top) && unit[top.size()] == '/');
  }
  return unit == pattern;
}

struct Rule {
  std::string_view from;  // the first rule whose pattern matches a file's folder applies
  std::vector<std::string_view> may;
};

// Everything below its own layer, and inside the engine a fixed floor: core
// stands alone, data on core. game/* after the shared game folders is every game.
const std::vector<Rule> kRules = {
    {"engine/core", {"engine/core"}},
    {"engine/data", {"engine/core", "engine/data"}},
    {"engine/*", {"engine/*"}},
    {"kits/*", {"engine/*", "kits/*"}},
    {"game/launch", {"engine/*", "kits/*", "game/launch"}},
    {"game/common", {"engine/*", "kits/*", "game/launch", "game/common", "game/combat"}},
    {"game/combat", {"engine/*", "kits/*", "game/launch", "game/common", "game/combat"}},
    {"game/*", {"engine/*", "kits/*", "game/launch", "game/common", "game/combat", "self"}},
    {"app", {"engine/*", "kits/*", "game/*", "app"}},
};

const Rule* ruleFor(std::string_view unit) {
  for (const Rule& rule : kRules)
    if (matches(rule.from, unit)) return &rule;
  return nullptr;
}

bool allows(const Rule& rule, std::string_view from, std::string_view to) {
  return std::any_of(rule.may.begin(), rule.may.end(), [&](std::string_view may) { return matches(may, to, from); });
}

// Headers of the libraries the engine wraps; above the engine nobody includes them.
constexpr std::string_view kPlatformHeaders[] = {
    "SDL",                                                  // SDL2
    "epoxy/", "GL/",                                        // OpenGL
    "AL/",                                                  // OpenAL
    "btBullet", "Bullet", "LinearMath/", "bullet/",         // Bullet
    "Recast", "Detour", "recastnavigation/",                // Recast/Detour
    "curl/", "zip.h", "zipconf", "stb_", "tiny_gltf", "tweeny/",
};

bool isPlatformHeader(std::string_view header) {
  return std::any_of(std::begin(kPlatformHeaders), std::end(kPlatformHeaders),
                     [&](std::string_view prefix) { return header.starts_with(prefix); });
}

bool isSource(const fs::path& p) {
  const std::string ext = p.extension().string();
  return ext == ".hpp" || ext == ".cpp" || ext == ".h" || ext == ".inl";
}

std::string generic(const fs::path& p) { return p.lexically_normal().generic_string(); }

// Where a quoted include leads, relative to root: beside the including file
// first, as the compiler looks, then from the root.
std::string resolveQuoted(const fs::path& root, const fs::path& fileRelative, const std::string& header) {
  const fs::path beside = (fileRelative.parent_path() / header).lexically_normal();
  if (fs::exists(root / beside) && !generic(beside).starts_with("..")) return generic(beside);
  return generic(fs::path(header));
}

void checkFile(const fs::path& root, const fs::path& relative, const Rule& rule, const std::string& unit,
               std::vector<Violation>& out) {
  static const std::regex include(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
  std::ifstream in(root / relative);
  std::string text;
  const std::string file = generic(relative);
  for (int line = 1; std::getline(in, text); ++line) {
    std::smatch m;
    if (!std::regex_search(text, m, include)) continue;
    const std::string header = m[2];
    const bool angled = m[1] == "<";
    if (angled && unitOf(header).empty()) {
      if (unit != "app" && !matches("engine/*", unit) && isPlatformHeader(header))
        out.push_back({file, line, unit + " may not include <" + header + ">: only engine/ wraps the platform libraries"});
      continue;
    }
    const std::string target = unitOf(angled ? header : resolveQuoted(root, relative, header));
    if (target.empty() || allows(rule, unit, target)) continue;
    out.push_back({file, line, unit + " may not include " + target + " (\"" + header + "\")"});
  }
}

}  // namespace

std::vector<Violation> check(const fs::path& root) {
  constexpr const char* kTops[] = {"engine", "kits", "game", "app"};
  // A wrong root would otherwise pass as a tree without faults.
  if (std::none_of(std::begin(kTops), std::end(kTops), [&](const char* top) { return fs::is_directory(root / top); }))
    throw std::runtime_error("no engine/, kits/, game/ or app/ folder under " + root.string());
  std::vector<Violation> out;
  for (const char* top : kTops) {
    if (!fs::is_directory(root / top)) continue;
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(root / top))
      if (entry.is_regular_file() && isSource(entry.path())) files.push_back(entry.path().lexically_relative(root));
    std::sort(files.begin(), files.end());
    for (const fs::path& relative : files) {
      const std::string unit = unitOf(generic(relative));
      if (const Rule* rule = ruleFor(unit)) checkFile(root, relative, *rule, unit, out);
    }
  }
  return out;
}

std::string describe(const std::vector<Violation>& violations) {
  std::ostringstream text;
  for (const Violation& v : violations) text << v.file << ":" << v.line << ": " << v.what << "\n";
  return text.str();
}

}  // namespace layers
