/*
 * Bakes a font's glyphs into one atlas picture and places text as quads that refer to it. Either
 * `build` or `buildPlaceholder` must fill the glyph table before text can be laid out; until then
 * layouts are empty and widths are 0. Glyph measures are stored at the baked height and scaled to
 * the requested size on use. Text is decoded from UTF-8 first, then broken into lines, aligned and
 * turned into quads.
 */
#include "engine/render/font.hpp"

#include <stb_truetype.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
constexpr char32_t kFirst = 0x20, kLast = 0xFF;
constexpr int kAtlasSize = 1024;
}  // namespace

std::u32string decodeUtf8(std::string_view s) {
  std::u32string out;
  decodeUtf8(s, out);
  return out;
}

void decodeUtf8(std::string_view s, std::u32string& out) {
  out.clear();
  for (size_t i = 0; i < s.size();) {
    auto c = static_cast<unsigned char>(s[i]);
    // The lead byte's high bits tell how many bytes follow; 4 marks a byte that cannot start a
    // character.
    size_t extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : 4;
    // Also catches a sequence cut off by the end of the text, before the loop below would read
    // past it.
    if (extra == 4 || i + extra >= s.size() + (extra ? 0 : 1)) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    char32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
    bool ok = true;
    for (size_t k = 1; k <= extra; ++k) {
      auto n = static_cast<unsigned char>(s[i + k]);
      ok = ok && (n >> 6) == 2;
      cp = (cp << 6) | (n & 0x3F);
    }
    out.push_back(ok ? cp : 0xFFFD);
    // After a bad sequence only one byte is skipped, so a good character behind it survives: C3 41
    // reads as U+FFFD and then 'A'.
    i += ok ? extra + 1 : 1;
  }
}

// The members are written only after packing has succeeded, so a failed call leaves an earlier
// font usable.
bool FontAtlas::build(std::string_view ttf, float pixelHeight, std::string& why) {
  const auto* data = reinterpret_cast<const unsigned char*>(ttf.data());
  stbtt_fontinfo info;
  // A font file's header takes 12 bytes, so shorter data is refused before stb reads it.
  if (ttf.size() < 12 || stbtt_GetFontOffsetForIndex(data, 0) < 0 || !stbtt_InitFont(&info, data, stbtt_GetFontOffsetForIndex(data, 0))) {
    why = "not a TrueType font";
    return false;
  }
  std::vector<unsigned char> alpha(static_cast<size_t>(kAtlasSize) * kAtlasSize);
  std::vector<stbtt_packedchar> packed(kLast - kFirst + 1);
  stbtt_pack_context pc;
  // Two pixels of padding keep filtered sampling from picking up a neighbouring glyph.
  if (!stbtt_PackBegin(&pc, alpha.data(), kAtlasSize, kAtlasSize, 0, 2, nullptr)) {
    why = "cannot start packing glyphs";
    return false;
  }
  stbtt_PackSetOversampling(&pc, 2, 2);
  int ok = stbtt_PackFontRange(&pc, data, 0, pixelHeight, static_cast<int>(kFirst), static_cast<int>(packed.size()),
                               packed.data());
  stbtt_PackEnd(&pc);
  if (!ok) {
    why = "glyphs do not fit the atlas";
    return false;
  }
  atlas_.width = atlas_.height = kAtlasSize;
  // White everywhere with the coverage in alpha, so a text colour can be multiplied in.
  atlas_.pixels.assign(alpha.size() * 4, 255);
  for (size_t i = 0; i < alpha.size(); ++i) atlas_.pixels[i * 4 + 3] = alpha[i];
  glyphs_.clear();
  for (auto& p : packed) {
    Glyph g;
    g.atlasMin = vec2(p.x0, p.y0) / static_cast<float>(kAtlasSize);
    g.atlasMax = vec2(p.x1, p.y1) / static_cast<float>(kAtlasSize);
    g.offset = {p.xoff, p.yoff};
    // Taken from the offsets, since 2 x 2 oversampling makes the atlas rectangle about twice as
    // large on each axis.
    g.size = {p.xoff2 - p.xoff, p.yoff2 - p.yoff};
    g.advance = p.xadvance;
    glyphs_.push_back(g);
  }
  int asc = 0, desc = 0, gap = 0;
  stbtt_GetFontVMetrics(&info, &asc, &desc, &gap);
  float scale = stbtt_ScaleForPixelHeight(&info, pixelHeight);
  height_ = pixelHeight;
  ascent_ = static_cast<float>(asc) * scale;
  // `desc` is negative below the baseline, so subtracting it adds. At 24 pixels, asc 1900, desc
  // -500 and gap 0 give scale 0.01 and a line height of 24.
  lineHeight_ = static_cast<float>(asc - desc + gap) * scale;
  placeholder_ = false;
  return true;
}

void FontAtlas::buildPlaceholder(float pixelHeight) {
  atlas_.width = atlas_.height = 4;
  atlas_.pixels.assign(4 * 4 * 4, 255);
  glyphs_.assign(kLast - kFirst + 1, Glyph{});
  for (size_t i = 0; i < glyphs_.size(); ++i) {
    Glyph& g = glyphs_[i];
    g.advance = pixelHeight * 0.6f;
    if (i == 0) continue;  // space stays empty
    // The middle of an all-white picture, so each box is drawn solid.
    g.atlasMin = vec2(0.25f);
    g.atlasMax = vec2(0.75f);
    g.offset = {pixelHeight * 0.05f, -pixelHeight * 0.7f};
    g.size = {pixelHeight * 0.5f, pixelHeight * 0.7f};
  }
  height_ = pixelHeight;
  ascent_ = pixelHeight * 0.8f;
  lineHeight_ = pixelHeight * 1.15f;
  placeholder_ = true;
}

const Glyph& FontAtlas::glyph(char32_t c) const {
  // Replaces anything outside the table, newlines included, so the index stays in range.
  if (c < kFirst || c > kLast) c = U'?';
  return glyphs_[c - kFirst];
}

float FontAtlas::measure(std::string_view line, float size) const {
  // With no font built, `height_` may be 0 and must not be divided by.
  if (glyphs_.empty()) return 0;
  float w = 0;
  for (char32_t c : decodeUtf8(line)) w += glyph(c).advance;
  return w * size / height_;
}

std::vector<GlyphQuad> FontAtlas::layout(std::string_view text, vec2 min, vec2 max, float size, TextAlign align,
                                         bool wrap) const {
  TextLayout out;
  layout(text, min, max, size, align, wrap, out);
  return std::move(out.quads);
}

void FontAtlas::layout(std::string_view text, vec2 min, vec2 max, float size, TextAlign align, bool wrap,
                       TextLayout& out) const {
  out.quads.clear();
  out.lines.clear();
  if (glyphs_.empty() || size <= 0) return;
  const float k = size / height_;
  const float width = max.x - min.x;
  // Break into lines: explicit newlines, then at spaces where a line would overflow.
  decodeUtf8(text, out.chars);
  const std::u32string& chars = out.chars;
  const auto n = static_cast<uint32_t>(chars.size());
  constexpr uint32_t kNone = UINT32_MAX;
  uint32_t first = 0, lastSpace = kNone;
  float currentWidth = 0;
  for (uint32_t i = 0; i < n; ++i) {
    const char32_t c = chars[i];
    if (c == U'\n') {
      out.lines.emplace_back(first, i);
      first = i + 1;
      currentWidth = 0;
      lastSpace = kNone;
      continue;
    }
    float adv = glyph(c).advance * k;
    // Spaces never force a break and may hang over the edge; a word with no space before it on its
    // line overflows. With width 50 and 10 per character, "aaa bbb" breaks at the second 'b', when
    // 50 + 10 exceeds 50.
    if (wrap && c != U' ' && currentWidth + adv > width && lastSpace != kNone) {
      out.lines.emplace_back(first, lastSpace);
      first = lastSpace + 1;
      currentWidth = 0;
      // The characters after the break have already been passed, so their width is counted again
      // for the new line.
      for (uint32_t r = first; r < i; ++r) currentWidth += glyph(chars[r]).advance * k;
      lastSpace = kNone;
    }
    if (c == U' ') lastSpace = i;
    currentWidth += adv;
  }
  // The last line is added even when empty, so empty text still counts as one line.
  out.lines.emplace_back(first, n);

  // Relies on the order of `TextAlign`: middleRight is 5, giving column 2 and row 1.
  const int column = static_cast<int>(align) % 3, row = static_cast<int>(align) / 3;
  const float lineH = lineHeight_ * k;
  const float blockH = lineH * static_cast<float>(out.lines.size());
  // Text taller than the box spills out evenly when centred, and past the top when aligned low.
  float top = row == 0 ? min.y : row == 1 ? (min.y + max.y - blockH) * 0.5f : max.y - blockH;
  for (size_t li = 0; li < out.lines.size(); ++li) {
    const auto [from, to] = out.lines[li];
    float lineW = 0;
    for (uint32_t i = from; i < to; ++i) lineW += glyph(chars[i]).advance * k;
    float x = column == 0 ? min.x : column == 1 ? (min.x + max.x - lineW) * 0.5f : max.x - lineW;
    float baseline = top + lineH * static_cast<float>(li) + ascent_ * k + (lineH - lineHeight_ * k) * 0.5f;
    for (uint32_t i = from; i < to; ++i) {
      const Glyph& g = glyph(chars[i]);
      // Glyphs without a picture, such as the space, only move the pen.
      if (g.size.x > 0 && g.size.y > 0) {
        vec2 p0 = vec2(x, baseline) + g.offset * k;
        out.quads.push_back({p0, p0 + g.size * k, g.atlasMin, g.atlasMax});
      }
      x += g.advance * k;
    }
  }
}

}  // namespace engine
