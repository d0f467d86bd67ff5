// content-check: loads every scene and template file under content folders
// with the game's own loader and prints each error. Exit status 1 when any
// file has an error.
//
//   content-check [--core CORE_DIR] [CONTENT_DIR...]     (default: content)
//
// A bundle folder (with bundle.json) is checked as it runs, mounted over the
// core content: the folder that holds it, or CORE_DIR. A core folder is checked
// and then every bundle folder in it, each over it.

#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/data/content.hpp"
#include "engine/data/content_check.hpp"

namespace {
int usage(std::ostream& out, int status) {
  out << "usage: content-check [--core CORE_DIR] [CONTENT_DIR...]\n";
  return status;
}
}  // namespace

int main(int argc, char** argv) {
  std::optional<std::filesystem::path> core;
  std::vector<std::filesystem::path> folders;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") return usage(std::cout, 0);
    if (arg == "--core") {
      if (i + 1 == argc) return usage(std::cerr, 2);
      core = argv[++i];
    } else if (!arg.empty() && arg[0] == '-') {
      return usage(std::cerr, 2);
    } else {
      folders.emplace_back(arg);
    }
  }
  if (folders.empty()) folders.emplace_back("content");

  engine::log::Capture quiet;  // loader log lines are reported below instead
  bool clean = true;
  auto check = [&](const std::filesystem::path& folder) {
    auto report = core && engine::isBundleFolder(folder) ? engine::checkContent(folder, core)
                                                          : engine::checkContent(folder);
    for (auto& e : report.errors) std::cout << (folder / e.text()).string() << '\n';
    std::cout << folder.string() << ": " << report.filesChecked << " file(s) checked, " << report.errors.size()
              << " error(s)\n";
    clean = clean && report.errors.empty();
  };
  for (const auto& folder : folders) {
    check(folder);
    if (!engine::isBundleFolder(folder))
      for (const std::string& bundle : engine::bundleFoldersIn(folder)) check(folder / bundle);
  }
  return clean ? 0 : 1;
}
