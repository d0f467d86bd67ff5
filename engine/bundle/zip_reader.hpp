#pragma once
// Reading a zip archive with libzip: its entry names and their contents, with
// the archive's consistency and each entry's checksum checked.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

typedef struct zip zip_t;

namespace engine {

class ZipReader {
 public:
  struct Entry {
    std::string name;
    uint64_t size = 0;            // uncompressed, as the archive declares it
    uint64_t compressedSize = 0;  // as stored
  };

  // Null, with `error` set, when the file is missing or not a sound zip archive.
  static std::unique_ptr<ZipReader> open(const std::filesystem::path& file, std::string& error);
  ~ZipReader();
  ZipReader(const ZipReader&) = delete;
  ZipReader& operator=(const ZipReader&) = delete;

  const std::vector<Entry>& entries() const { return entries_; }
  // The whole entry at `index`; nullopt with `error` set on a damaged entry.
  // Never more than the declared size is inflated: data going on past it is
  // damage.
  std::optional<std::string> read(size_t index, std::string& error) const;

 private:
  explicit ZipReader(zip_t* archive) : archive_(archive) {}
  zip_t* archive_;
  std::vector<Entry> entries_;
};

}  // namespace engine
