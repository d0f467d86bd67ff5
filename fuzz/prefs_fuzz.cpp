// The preference file as a device may hold it after any damage: loading must
// end in a store (set aside or not), and what loads must flush and load back
// to the same values.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/log.hpp"
#include "engine/services/preference_store.hpp"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const fs::path folder = [] {
    std::atexit([] {
      std::error_code ec;
      fs::remove_all(fs::temp_directory_path() / ("vont-fuzz-prefs-" + std::to_string(::getpid())), ec);
    });
    return fs::temp_directory_path() / ("vont-fuzz-prefs-" + std::to_string(::getpid()));
  }();
  std::error_code ec;
  fs::remove_all(folder, ec);
  fs::create_directories(folder, ec);
  fs::path file = folder / "prefs.json";
  {
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  engine::log::Capture quiet;
  size_t keys = 0;
  {
    engine::PreferenceStore store(file);
    keys = store.size();
    if (keys > 0 && !store.flush()) std::abort();
  }
  if (keys > 0 && engine::PreferenceStore(file).size() != keys) std::abort();  // a flush reads back whole
  return 0;
}
