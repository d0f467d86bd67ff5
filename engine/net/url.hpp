#pragma once
// What addresses the engine fetches or opens, and the bare file name a download
// address stands for.

#include <optional>
#include <string>
#include <string_view>

namespace engine::net {

// The scheme before "://", lower-cased; empty when there is none.
std::string schemeOf(std::string_view url);

// http, https and file addresses: what web requests accept.
bool isFetchableUrl(std::string_view url);
// http and https addresses without spaces or control characters: what the
// URL opener hands to the system's browser.
bool isWebUrl(std::string_view url);

// The file name a download address is stored under: when `cutAtQuery`, the
// address is cut at its first "?"; then its last path segment is taken and its
// extension removed (everything from the segment's last "." on), so
// ".../main.bundle" names "main". The result must be a bare name: an empty
// one, ".", "..", or one holding "/", "\" or a control character is refused
// with a logged error and nullopt.
std::optional<std::string> fileNameFromUrl(std::string_view url, bool cutAtQuery = false);

}  // namespace engine::net
