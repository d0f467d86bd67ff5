#pragma once
// The folder downloaded bundles are kept in, and the file a bundle address is
// stored under. The folder is the persistent data folder + "/DLC/" on Android
// and the application's data folder + "/DLC/" elsewhere (on a desktop that is
// under the player's own data folder, so it can always be written).

#include <optional>
#include <string>
#include <string_view>

namespace launch {

// The bundle folder, ending in "/"; created when missing.
std::string bundleFolder();

// `folder` followed by the bare file name the address names (its last path
// segment without extension; cut at the first "?" first when `cutAtQuery`).
// nullopt, with a logged error, when the address names no bare file name.
std::optional<std::string> bundleFile(const std::string& folder, std::string_view url, bool cutAtQuery = false);

}  // namespace launch
