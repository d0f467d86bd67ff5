/*
 * Joins the bundle folder and the file name taken from an address; bundleFolder's result already
 * ends in "/", and bundleFile adds no separator, so another folder passed to it must end in one
 * too.
 */
#include "game/launch/bundle_folder.hpp"

#include "engine/net/url.hpp"
#include "engine/services/files.hpp"
#include "engine/services/platform.hpp"

namespace launch {
namespace platform = engine::platform;

std::string bundleFolder() {
  auto base = platform::kind() == platform::Kind::android ? platform::persistentDataDir()
                                                          : platform::applicationDataDir();
  std::string folder = base.string() + "/DLC/";
  engine::files::createFolder(folder);
  return folder;
}

std::optional<std::string> bundleFile(const std::string& folder, std::string_view url, bool cutAtQuery) {
  auto name = engine::net::fileNameFromUrl(url, cutAtQuery);
  if (!name) return std::nullopt;
  return folder + *name;
}

}  // namespace launch
