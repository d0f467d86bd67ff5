/*
 * Opens a zip archive through libzip, lists its entries once, and reads them whole on request. A
 * position in entries_ is also the archive's own index, so read() uses one number for both. The
 * open handle serves all reads and belongs to the reader until its destructor.
 */
#include "engine/bundle/zip_reader.hpp"

#include <zip.h>

namespace engine {
namespace {
std::string describe(int code) {
  zip_error_t e;
  zip_error_init_with_code(&e, code);
  std::string text = zip_error_strerror(&e);
  zip_error_fini(&e);
  return text;
}
}  // namespace

std::unique_ptr<ZipReader> ZipReader::open(const std::filesystem::path& file, std::string& error) {
  int code = 0;
  zip_t* archive = zip_open(file.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
  if (!archive) {
    error = describe(code);
    return nullptr;
  }
  // From here the reader owns the handle, so the early return in the loop releases it too.
  std::unique_ptr<ZipReader> reader(new ZipReader(archive));
  zip_int64_t count = zip_get_num_entries(archive, 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME)) {
      error = "entry " + std::to_string(i) + " cannot be read: " + zip_strerror(archive);
      return nullptr;
    }
    reader->entries_.push_back({st.name, (st.valid & ZIP_STAT_SIZE) ? st.size : 0,
                                (st.valid & ZIP_STAT_COMP_SIZE) ? st.comp_size : 0});
  }
  return reader;
}

ZipReader::~ZipReader() { zip_discard(archive_); }

std::optional<std::string> ZipReader::read(size_t index, std::string& error) const {
  const Entry& entry = entries_.at(index);
  zip_file_t* f = zip_fopen_index(archive_, index, 0);
  if (!f) {
    error = "'" + entry.name + "' cannot be opened: " + zip_strerror(archive_);
    return std::nullopt;
  }
  std::string data(entry.size, '\0');
  zip_int64_t got = entry.size ? zip_fread(f, data.data(), entry.size) : 0;
  // One more read reaches the end, where the checksum is compared.
  char probe;
  // An entry declared as 5 bytes but holding 7 gives got 5 and extra 1, and is refused. An empty
  // entry skips the first read and is judged by this one alone.
  zip_int64_t extra = got >= 0 ? zip_fread(f, &probe, 1) : -1;
  bool ok = got == static_cast<zip_int64_t>(entry.size) && extra == 0;
  if (!ok) error = "'" + entry.name + "' is damaged: " + zip_file_strerror(f);
  zip_fclose(f);
  if (!ok) return std::nullopt;
  return data;
}

}  // namespace engine
