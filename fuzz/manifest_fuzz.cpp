// A bundle manifest's text, as a downloaded bundle brings it.

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/bundle/manifest.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::BundleManifest manifest;
  std::string error;
  if (engine::parseManifest(std::string_view(reinterpret_cast<const char*>(data), size), manifest, error)) {
    (void)manifest.files();
    (void)manifest.toJson().dump();
  }
  return 0;
}
