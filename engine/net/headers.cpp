#include "engine/net/headers.hpp"

#include <algorithm>
#include <cctype>

namespace engine::net {
namespace {
std::string_view trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}
}  // namespace

bool CaseInsensitiveLess::operator()(std::string_view a, std::string_view b) const {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
  });
}

void ResponseHeaders::addLine(std::string_view line) {
  line = trim(line);
  if (line.rfind("HTTP/", 0) == 0) {
    headers_.clear();
    return;
  }
  size_t colon = line.find(':');
  if (colon == std::string_view::npos || colon == 0) return;
  std::string name(trim(line.substr(0, colon)));
  std::string value(trim(line.substr(colon + 1)));
  auto it = headers_.find(name);
  if (it == headers_.end())
    headers_.emplace(std::move(name), std::move(value));
  else
    it->second += ", " + value;  // a repeated header reads as one list
}

std::optional<std::string> ResponseHeaders::get(std::string_view name) const {
  auto it = headers_.find(name);
  if (it == headers_.end()) return std::nullopt;
  return it->second;
}

}  // namespace engine::net
