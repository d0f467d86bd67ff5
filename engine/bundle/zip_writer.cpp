/*
 * Builds a zip archive through libzip, opening it on the first add() or close(). add() only
 * registers a buffer with the archive; zip_close does the writing, so data_ must keep the buffers
 * until then. A writer destroyed without close() discards what was added.
 */
#include "engine/bundle/zip_writer.hpp"

#include <zip.h>

namespace engine {
namespace {
// Entries carry a fixed date so that the same folder always packs to the same bytes.
constexpr time_t kEntryTime = 1577836800;  // 2020-01-01
}  // namespace

ZipWriter::~ZipWriter() {
  if (archive_) zip_discard(archive_);
}

bool ZipWriter::openArchive() {
  if (archive_) return true;
  int code = 0;
  archive_ = zip_open(file_.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
  if (!archive_) {
    zip_error_t e;
    zip_error_init_with_code(&e, code);
    error_ = "cannot create '" + file_.string() + "': " + zip_error_strerror(&e);
    zip_error_fini(&e);
  }
  return archive_ != nullptr;
}

bool ZipWriter::add(const std::string& name, std::string data, bool compress) {
  if (!openArchive()) return false;
  // A deque's emplace_back does not move existing elements, so pointers already given to libzip
  // stay valid, even for short strings stored inline.
  const std::string& kept = data_.emplace_back(std::move(data));
  zip_source_t* source = zip_source_buffer(archive_, kept.data(), kept.size(), 0);
  zip_int64_t index = source ? zip_file_add(archive_, name.c_str(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) : -1;
  if (index < 0) {
    // The archive takes over a source only when zip_file_add succeeds; otherwise it is still ours
    // to free.
    if (source) zip_source_free(source);
    error_ = "cannot add '" + name + "': " + zip_strerror(archive_);
    return false;
  }
  auto i = static_cast<zip_uint64_t>(index);
  zip_file_set_mtime(archive_, i, kEntryTime, 0);
  if (!compress) zip_set_file_compression(archive_, i, ZIP_CM_STORE, 0);
  return true;
}

bool ZipWriter::close() {
  if (!openArchive()) return false;
  if (zip_close(archive_) != 0) {
    error_ = "cannot write '" + file_.string() + "': " + zip_strerror(archive_);
    zip_discard(archive_);
    archive_ = nullptr;
    return false;
  }
  archive_ = nullptr;
  return true;
}

}  // namespace engine
