#pragma once
// Command-line options of the vont executable (see docs/runner.md).

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace app {

struct Screenshot {
  double at = 0;
  std::string file;
};

struct Options {
  bool headless = false;
  std::string scene;  // name or file; empty: the first scene of the build list
  std::optional<double> seconds;
  std::optional<long long> frames;
  double dt = 1.0 / 60.0;
  std::string script;
  std::string record;  // where the run's input is written as a script
  std::string trace;  // file, or "-" for standard output
  std::string dataDir;
  std::string content;
  std::string contentRoot;  // where bundles are downloaded from; empty: the default
  std::vector<std::string> bundles;  // bundle files loaded before the first scene
  std::string platform = "desktop";
  std::string quality;  // low, medium, high or auto; empty: the stored choice
  std::string network;  // empty: the real check
  std::vector<std::pair<std::string, std::string>> prefInts, prefFloats, prefTexts;
  std::optional<unsigned long long> seed;
  std::vector<Screenshot> screenshots;
  bool help = false;
};

// Fills `out`; on a bad option returns false and sets `error`.
bool parseOptions(int argc, char** argv, Options& out, std::string& error);
const char* usage();

}  // namespace app
