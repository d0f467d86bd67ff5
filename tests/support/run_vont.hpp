#pragma once
// The vont executable run in-process: its command line parsed and run, and the
// trace it wrote read back.

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/options.hpp"
#include "app/runner.hpp"
#include "engine/bundle/bundle.hpp"
#include "engine/data/content.hpp"
#include "engine/services/platform.hpp"

namespace testing_support {

// Runs vont with `args` as its command line; -1 when the options do not parse.
inline int runVont(std::vector<std::string> args) {
  args.insert(args.begin(), "vont");
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  app::Options options;
  std::string error;
  if (!app::parseOptions(static_cast<int>(argv.size()), argv.data(), options, error)) return -1;
  int code = app::Runner(std::move(options)).run();
  engine::ContentBundle::unloadAll();
  engine::Content::get().clear();
  engine::platform::forceNetwork(std::nullopt);
  engine::platform::setDataDir({});
  return code;
}

inline std::vector<nlohmann::json> readTrace(const std::filesystem::path& file) {
  std::vector<nlohmann::json> lines;
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) lines.push_back(nlohmann::json::parse(line));
  return lines;
}

inline std::string readText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace testing_support
