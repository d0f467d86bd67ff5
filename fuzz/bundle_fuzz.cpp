// A whole bundle file: the zip reader, the entry checks and limits, the
// manifest, the checksums. A bundle that loads is unloaded again.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/bundle/bundle.hpp"
#include "engine/core/log.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::filesystem::path file = [] {
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove(std::filesystem::temp_directory_path() / ("vont-fuzz-bundle-" + std::to_string(::getpid())), ec);
    });
    return std::filesystem::temp_directory_path() / ("vont-fuzz-bundle-" + std::to_string(::getpid()));
  }();
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  engine::log::Capture quiet;
  std::string error;
  if (auto bundle = engine::loadBundle(file, &error)) bundle->unload();
  return 0;
}
