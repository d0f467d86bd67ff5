#pragma once
// Writing a zip archive with libzip. Entries are added under the names given,
// unchecked (the bundle packer checks them); the archive is written on close(),
// by libzip through a temporary file, so a failed write leaves no archive.

#include <deque>
#include <filesystem>
#include <string>

typedef struct zip zip_t;

namespace engine {

class ZipWriter {
 public:
  explicit ZipWriter(std::filesystem::path file) : file_(std::move(file)) {}
  ~ZipWriter();
  ZipWriter(const ZipWriter&) = delete;
  ZipWriter& operator=(const ZipWriter&) = delete;

  bool add(const std::string& name, std::string data, bool compress = true);
  bool close();
  const std::string& error() const { return error_; }

 private:
  bool openArchive();
  std::filesystem::path file_;
  zip_t* archive_ = nullptr;
  std::deque<std::string> data_;  // libzip reads the buffers on close()
  std::string error_;
};

}  // namespace engine
