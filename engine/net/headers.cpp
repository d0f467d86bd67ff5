/*
 * Collects the header lines of an HTTP answer into a map ordered without regard to case. addLine()
 * resets everything at a status line, joins repeated headers, and passes Content-Length to
 * addLength(), which keeps one agreed value or none. Lines have to arrive in order, since a status
 * line decides which answer the following ones belong to.
 */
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
    // The casts matter: tolower is undefined for a negative char.
    return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
  });
}

bool ResponseHeaders::addLine(std::string_view line) {
  line = trim(line);
  if (line.rfind("HTTP/", 0) == 0) {
    headers_.clear();
    bytes_ = 0;
    lengthInvalid_ = false;
    return true;
  }
  // Counted before parsing, so lines without a colon use up the budget too.
  bytes_ += line.size();
  if (bytes_ > kMaxBytes) return false;
  size_t colon = line.find(':');
  if (colon == std::string_view::npos || colon == 0) return true;
  std::string name(trim(line.substr(0, colon)));
  std::string value(trim(line.substr(colon + 1)));
  // Neither name sorts before the other, so they are equal in any case.
  if (!CaseInsensitiveLess{}(name, "content-length") && !CaseInsensitiveLess{}("content-length", name)) {
    addLength(value);
    return true;
  }
  auto it = headers_.find(name);
  if (it == headers_.end())
    headers_.emplace(std::move(name), std::move(value));
  else
    it->second += ", " + value;  // a repeated header reads as one list
  return true;
}

void ResponseHeaders::addLength(std::string_view value) {
  // Once invalid, the length stays so until the next status line, even if a good value follows.
  if (lengthInvalid_) return;
  auto bad = [&] {
    lengthInvalid_ = true;
    headers_.erase("Content-Length");
  };
  auto it = headers_.find("Content-Length");
  std::string known = it == headers_.end() ? "" : it->second;
  // "5, 05" gives 5, while "5, 6" is invalid. The <= lets an empty value or a trailing comma
  // produce an empty item, which is refused.
  for (size_t start = 0; start <= value.size();) {
    size_t comma = std::min(value.find(',', start), value.size());
    std::string_view item = trim(value.substr(start, comma - start));
    start = comma + 1;
    // Decimal digits only, and few enough to fit a 64-bit length.
    if (item.empty() || item.size() > 18 ||
        !std::all_of(item.begin(), item.end(), [](char c) { return c >= '0' && c <= '9'; }))
      return bad();
    // Leading zeros do not make another value.
    while (item.size() > 1 && item.front() == '0') item.remove_prefix(1);
    if (known.empty())
      known = std::string(item);
    else if (known != item)
      return bad();
  }
  headers_["Content-Length"] = known;
}

std::optional<std::string> ResponseHeaders::get(std::string_view name) const {
  auto it = headers_.find(name);
  if (it == headers_.end()) return std::nullopt;
  return it->second;
}

}  // namespace engine::net
