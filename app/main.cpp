// vont: the launcher and its games. See docs/runner.md for the options.

#include <iostream>

#include "app/options.hpp"
#include "app/runner.hpp"
#include "engine/core/heap.hpp"

int main(int argc, char** argv) {
  engine::keepHeapBetweenFrames();
  app::Options options;
  std::string error;
  if (!app::parseOptions(argc, argv, options, error)) {
    std::cerr << "vont: " << error << "\n" << app::usage();
    return 2;
  }
  if (options.help) {
    std::cout << app::usage();
    return 0;
  }
  return app::Runner(std::move(options)).run();
}
