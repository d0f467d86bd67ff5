/*
 * Keeps the one content root of the process and puts it in front of addresses that begin with the
 * mark.
 */
#include "game/launch/content_root.hpp"

#include <filesystem>

#include "engine/net/url.hpp"

namespace launch {
namespace {
std::string& root() {
  static std::string value;
  return value;
}
}  // namespace

void setContentRoot(std::string_view rootOrFolder) {
  std::string value(rootOrFolder);
  if (!value.empty() && engine::net::schemeOf(value).empty())
    value = "file://" + std::filesystem::absolute(value).lexically_normal().string();
  while (value.size() > 1 && value.back() == '/' && !value.ends_with("://")) value.pop_back();
  root() = std::move(value);
}

const std::string& contentRoot() { return root(); }

std::string resolveContentAddress(std::string_view address) {
  if (!address.starts_with(kContentRootMark)) return std::string(address);
  return root() + std::string(address.substr(kContentRootMark.size()));
}

}  // namespace launch
