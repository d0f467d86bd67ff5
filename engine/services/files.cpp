/*
 * Wraps file work so that failed writes and deletions are logged and returned as false.
 * writeAllBytes fills and syncs a temporary file, then renames it over the target, so readers find
 * either the old contents or the new, not a mixture.
 */
#include "engine/services/files.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <string>

#include "engine/core/log.hpp"

namespace engine::files {
namespace fs = std::filesystem;
namespace {
std::atomic<unsigned> g_serial{0};

bool fail(const std::string& what) {
  log::error(what);
  return false;
}

bool writeFully(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    // A signal may interrupt a write before any byte is taken, and a write may take only some of
    // the bytes; both cases go round again with what is left.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}
}  // namespace

bool createFolder(const fs::path& folder) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (fs::is_directory(folder)) return true;
  return fail("cannot create the folder '" + folder.string() + "': " + ec.message());
}

bool fileExists(const fs::path& file) {
  std::error_code ec;
  return fs::is_regular_file(file, ec);
}

bool writeAllBytes(const fs::path& file, std::string_view bytes) {
  // A rename cannot cross file systems, so the temporary file sits beside the target. Process id
  // and serial keep concurrent writers apart.
  fs::path temp = file.parent_path() / ("." + file.filename().string() + ".tmp-" + std::to_string(::getpid()) + "-" +
                                        std::to_string(++g_serial));
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return fail("cannot write '" + file.string() + "': " + std::strerror(errno));
  bool ok = writeFully(fd, bytes) && ::fsync(fd) == 0;
  // close comes first in the condition so that the descriptor is released even after a failed
  // write.
  ok = ::close(fd) == 0 && ok;
  std::error_code ec;
  if (ok) fs::rename(temp, file, ec);
  if (!ok || ec) {
    fs::remove(temp, ec);
    return fail("cannot write '" + file.string() + "'");
  }
  // The rename itself reaches the disk with the folder.
  if (int dir = ::open(file.parent_path().empty() ? "." : file.parent_path().c_str(), O_RDONLY | O_DIRECTORY); dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

bool deleteFile(const fs::path& file) {
  std::error_code ec;
  // Removing a missing file sets no error, so that counts as success.
  fs::remove(file, ec);
  if (!ec) return true;
  return fail("cannot delete '" + file.string() + "': " + ec.message());
}

int64_t fileLength(const fs::path& file) {
  std::error_code ec;
  auto size = fs::file_size(file, ec);
  return ec ? -1 : static_cast<int64_t>(size);
}

}  // namespace engine::files
