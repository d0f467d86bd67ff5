// Response header lines as a server may send them, one line per input line.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/net/headers.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  engine::net::ResponseHeaders headers;
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end == std::string_view::npos ? text.size() : end + 1);
    text.remove_prefix(line.size());
    if (!headers.addLine(line)) break;
  }
  auto length = headers.get("Content-Length");
  if (length && headers.lengthInvalid()) __builtin_trap();  // never both a length and an invalid one
  for (auto& [name, value] : headers.all()) (void)headers.get(name);
  return 0;
}
