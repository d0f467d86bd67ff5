// content-check: loads every scene and template file under a content folder
// with the game's own loader and prints each error. Exit status 1 when any
// file has an error.
//
//   content-check [CONTENT_DIR]     (default: content)

#include <iostream>
#include <string>

#include "engine/core/log.hpp"
#include "engine/data/content.hpp"
#include "engine/data/content_check.hpp"

int main(int argc, char** argv) {
  std::string root = argc > 1 ? argv[1] : "content";
  if (argc > 2 || root == "--help" || root == "-h") {
    std::cout << "usage: content-check [CONTENT_DIR]\n";
    return argc > 2 ? 2 : 0;
  }
  engine::log::Capture quiet;  // loader log lines are reported below instead
  auto report = engine::checkContent(root);
  for (auto& e : report.errors) std::cout << e.text() << '\n';
  std::cout << report.filesChecked << " file(s) checked, " << report.errors.size() << " error(s)\n";
  return report.errors.empty() ? 0 : 1;
}
