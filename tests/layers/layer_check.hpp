#pragma once
// The layer rules of the source tree and a check of every include against them.
//
// Dependencies point downward only:
//   app -> game/<game> -> game/common, game/combat -> game/launch -> kits -> engine
// Inside the engine, core includes only itself and data only core. One game
// never includes another. Only engine/ includes the platform libraries' headers
// (SDL, OpenGL, OpenAL, Bullet, Recast/Detour, curl, libzip, stb, tinygltf,
// tweeny). tools/, tests/ and bench/ may include anything.

#include <filesystem>
#include <string>
#include <vector>

namespace layers {

struct Violation {
  std::string file;  // relative to the checked root, with '/'
  int line = 0;      // 1-based
  std::string what;  // "game/combat may not include game/vont (\"game/vont/x.hpp\")"
};

// Every include under root's engine/, kits/, game/ and app/ that breaks a rule,
// by file and line. Throws std::runtime_error when root holds none of them.
std::vector<Violation> check(const std::filesystem::path& root);

// "file:line: what", one line per violation.
std::string describe(const std::vector<Violation>& violations);

}  // namespace layers
