#pragma once
// Pixels in memory: 8-bit RGBA rows, top row first.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct Bitmap {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;  // width * height * 4

  bool empty() const { return width <= 0 || height <= 0; }
  const uint8_t* at(int x, int y) const { return &pixels[(static_cast<size_t>(y) * width + x) * 4]; }
  uint8_t* at(int x, int y) { return &pixels[(static_cast<size_t>(y) * width + x) * 4]; }
};

// Decodes PNG (or any format stb_image reads) bytes; on failure returns
// nothing and sets `why`.
std::optional<Bitmap> decodeImage(std::string_view bytes, std::string& why);
// The picture drawn where a file is missing or damaged: a magenta and black checkerboard.
const Bitmap& placeholderBitmap();
inline constexpr uint8_t kPlaceholderMagenta[4] = {255, 0, 255, 255};
// Writes a PNG file; false on failure.
bool writePng(const std::string& file, const Bitmap& bitmap);
// Reverses the row order (GL reads rows bottom first).
void flipRows(Bitmap& bitmap);

}  // namespace engine
