#pragma once
// Where the game's content bundles are served from. Download addresses in the
// scenes may begin with the mark "{content-root}", which stands for the
// configured root: by default the folder of bundles the build packs next to the
// executable (a file:// address, no server needed), or any http(s) server that
// serves the same files (the runner's --content-root, see docs/delivery.md).

#include <string>
#include <string_view>

namespace launch {

inline constexpr std::string_view kContentRootMark = "{content-root}";

// An address ("http://host:8080/bundles", "file:///opt/vont/bundles") or a
// folder on disk, which becomes a file:// address. A trailing "/" is dropped.
void setContentRoot(std::string_view rootOrFolder);
const std::string& contentRoot();

// The address with a leading "{content-root}" replaced by the root; any other
// address comes back unchanged.
std::string resolveContentAddress(std::string_view address);

}  // namespace launch
