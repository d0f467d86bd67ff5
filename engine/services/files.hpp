#pragma once
// The file operations game code uses on downloaded content. writeAllBytes is
// atomic: the bytes go to a temporary file beside the target, are flushed to
// disk and renamed over it, so an interrupted write never leaves a half file
// under the target's name. Each returns false (and logs an error) on failure.

#include <cstdint>
#include <filesystem>
#include <string_view>

namespace engine::files {

bool createFolder(const std::filesystem::path& folder);  // with its parents; true when it exists
bool fileExists(const std::filesystem::path& file);      // a regular file
bool writeAllBytes(const std::filesystem::path& file, std::string_view bytes);
bool deleteFile(const std::filesystem::path& file);  // true when it is gone (or never was)
int64_t fileLength(const std::filesystem::path& file);  // -1 when there is no such file

}  // namespace engine::files
