/*
 * Sorts and cuts addresses by plain text search. Both address tests get a lower-cased scheme from
 * schemeOf and refuse spaces and control characters. The file name is cut out by position alone
 * and checked only afterwards, so a refusal can log the name that was found.
 */
#include "engine/net/url.hpp"

#include <algorithm>
#include <cctype>

#include "engine/core/log.hpp"

namespace engine::net {
namespace {
// The cast matters where char is signed: a UTF-8 byte such as 0xC3 would be negative and count as
// a control character.
bool hasControlOrSpace(std::string_view s) {
  return std::any_of(s.begin(), s.end(), [](char c) {
    auto u = static_cast<unsigned char>(c);
    return u < 0x20 || u == 0x7f || u == ' ';
  });
}
}  // namespace

std::string schemeOf(std::string_view url) {
  size_t colon = url.find("://");
  if (colon == std::string_view::npos || colon == 0) return {};
  std::string scheme(url.substr(0, colon));
  for (char& c : scheme) {
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return {};
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return scheme;
}

bool isFetchableUrl(std::string_view url) {
  std::string s = schemeOf(url);
  return (s == "http" || s == "https" || s == "file") && !hasControlOrSpace(url);
}

bool isWebUrl(std::string_view url) {
  std::string s = schemeOf(url);
  if ((s != "http" && s != "https") || hasControlOrSpace(url)) return false;
  return url.size() > s.size() + 3;  // something after "://"
}

std::optional<std::string> fileNameFromUrl(std::string_view url, bool cutAtQuery) {
  std::string_view rest = url;
  // Without this cut, dots and slashes in the query count too: "main.bundle?v=1.2" would name
  // "main.bundle?v=1".
  if (cutAtQuery) rest = rest.substr(0, rest.find('?'));
  // Past the scheme and host: an address without a path names no file.
  size_t pathStart = 0;
  if (size_t sep = rest.find("://"); sep != std::string_view::npos) pathStart = rest.find('/', sep + 3);
  size_t slash = pathStart == std::string_view::npos ? std::string_view::npos : rest.rfind('/');
  std::string_view segment = pathStart == std::string_view::npos ? std::string_view{}
                             : slash == std::string_view::npos   ? rest
                                                                 : rest.substr(slash + 1);
  // "main.tar.gz" gives "main.tar"; ".bundle" gives an empty name, refused below. Without a dot
  // the whole segment stays.
  std::string_view name = segment.substr(0, std::min(segment.size(), segment.rfind('.')));
  bool bad = name.empty() || name == "." || name == ".." || name.find('\\') != std::string_view::npos ||
             name.find('/') != std::string_view::npos ||
             std::any_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; });
  if (bad) {
    log::error("no file name in the download address '" + std::string(url) + "': '" + std::string(name) +
               "' is not a bare file name");
    return std::nullopt;
  }
  return std::string(name);
}

}  // namespace engine::net
