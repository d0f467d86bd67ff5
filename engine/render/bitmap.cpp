/*
 * Converts pictures between encoded bytes and RGBA rows in memory through stb, and supplies a
 * built-in checkerboard. The bitmaps hold four bytes a pixel with no padding between rows, which
 * the copying, writing and flipping rely on.
 */
#include "engine/render/bitmap.hpp"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstring>

namespace engine {

std::optional<Bitmap> decodeImage(std::string_view bytes, std::string& why) {
  int w = 0, h = 0, channels = 0;
  // The final 4 makes stb expand grey or RGB pictures to RGBA, whatever count it reports in
  // `channels`.
  unsigned char* data = stbi_load_from_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                                              static_cast<int>(bytes.size()), &w, &h, &channels, 4);
  if (!data) {
    const char* reason = stbi_failure_reason();
    why = reason ? reason : "unreadable picture";
    return std::nullopt;
  }
  Bitmap b;
  b.width = w;
  b.height = h;
  b.pixels.assign(data, data + static_cast<size_t>(w) * h * 4);
  stbi_image_free(data);
  return b;
}

const Bitmap& placeholderBitmap() {
  static const Bitmap checker = [] {
    Bitmap b;
    b.width = b.height = 8;
    b.pixels.resize(8 * 8 * 4);
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) {
        static const uint8_t black[4] = {0, 0, 0, 255};
        // Squares are 4 pixels wide: (5, 1) gives 1 + 0, black; (5, 6) gives 1 + 1, magenta.
        bool magenta = ((x / 4) + (y / 4)) % 2 == 0;
        std::memcpy(b.at(x, y), magenta ? kPlaceholderMagenta : black, 4);
      }
    return b;
  }();
  return checker;
}

bool writePng(const std::string& file, const Bitmap& bitmap) {
  return stbi_write_png(file.c_str(), bitmap.width, bitmap.height, 4, bitmap.pixels.data(), bitmap.width * 4) != 0;
}

void flipRows(Bitmap& bitmap) {
  const size_t row = static_cast<size_t>(bitmap.width) * 4;
  // Swaps each row with its mirror; with an odd height the middle row stays.
  for (int y = 0; y < bitmap.height / 2; ++y)
    std::swap_ranges(bitmap.pixels.begin() + static_cast<std::ptrdiff_t>(y * row),
                     bitmap.pixels.begin() + static_cast<std::ptrdiff_t>((y + 1) * row),
                     bitmap.pixels.begin() + static_cast<std::ptrdiff_t>((bitmap.height - 1 - y) * row));
}

}  // namespace engine
