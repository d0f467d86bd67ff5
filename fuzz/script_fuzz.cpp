// Input scripts of the runner on any text.

#include <cstddef>
#include <cstdint>
#include <string>

#include "app/script.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  app::Script script;
  std::string error;
  app::parseScript(std::string(reinterpret_cast<const char*>(data), size), script, error);
  return 0;
}
