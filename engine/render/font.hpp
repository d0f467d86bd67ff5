#pragma once
// A TrueType font baked into a picture of glyphs (through stb_truetype), and
// text laid out with it. Glyphs cover Latin-1 (U+0020..U+00FF); other
// characters show as '?'.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/render/bitmap.hpp"

namespace engine {

struct Glyph {
  vec2 atlasMin{0}, atlasMax{0};  // 0..1 in the atlas
  vec2 offset{0}, size{0};        // pixels at the baked height, from the pen on the baseline
  float advance = 0;
};

enum class TextAlign { upperLeft, upperCenter, upperRight, middleLeft, middleCenter, middleRight, lowerLeft, lowerCenter, lowerRight };

struct GlyphQuad {
  vec2 min{0}, max{0};        // where it goes, in the caller's units
  vec2 uvMin{0}, uvMax{0};
};

// Laid-out text and the working memory that made it, kept by a caller that
// lays out text every frame so that doing it again allocates nothing.
struct TextLayout {
  std::vector<GlyphQuad> quads;
  std::u32string chars;
  std::vector<std::pair<uint32_t, uint32_t>> lines;  // [first, end) in chars
};

class FontAtlas {
 public:
  // Bakes `ttf` at `pixelHeight`; false (with `why`) for a file that is not a font.
  bool build(std::string_view ttf, float pixelHeight, std::string& why);
  // Boxes for every character: what is drawn when no font file could be read.
  void buildPlaceholder(float pixelHeight);

  const Bitmap& atlas() const { return atlas_; }
  const Glyph& glyph(char32_t c) const;
  float bakedHeight() const { return height_; }
  float ascent() const { return ascent_; }
  float lineHeight() const { return lineHeight_; }
  bool placeholder() const { return placeholder_; }

  // Lays `text` (UTF-8; "\n" breaks lines) into the box from `min` to `max`
  // at `size` units a line, wrapping at spaces when `wrap`.
  std::vector<GlyphQuad> layout(std::string_view text, vec2 min, vec2 max, float size, TextAlign align,
                                bool wrap) const;
  // The same into `out.quads`, reusing `out`'s memory.
  void layout(std::string_view text, vec2 min, vec2 max, float size, TextAlign align, bool wrap,
              TextLayout& out) const;
  // Width of one line of text at `size`.
  float measure(std::string_view line, float size) const;

 private:
  Bitmap atlas_;
  std::vector<Glyph> glyphs_;  // U+0020..U+00FF
  float height_ = 0, ascent_ = 0, lineHeight_ = 0;
  bool placeholder_ = false;
};

// The characters of UTF-8 text; a malformed byte reads as U+FFFD.
std::u32string decodeUtf8(std::string_view text);
void decodeUtf8(std::string_view text, std::u32string& out);

// The font used when a text names none: DejaVu Sans from fonts-dejavu-core.
inline constexpr const char* kDefaultFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

}  // namespace engine
