/*
 * Collects screen quads on the CPU and draws them with OpenGL. The rect and text calls of Painter
 * all end in quad, which appends vertices and groups neighbours with equal state into batches.
 * ScreenDrawer uploads the whole vertex list once and issues one draw call per batch, in the order
 * they were added, so later quads cover earlier ones. Clear the painter before collecting a new
 * set.
 */
#include "engine/render/painter.hpp"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

#include "engine/core/log.hpp"
#include "engine/render/shaders.hpp"

namespace engine {
namespace {
void toBytes(Color c, uint8_t out[4]) {
  const float v[4] = {c.r, c.g, c.b, c.a};
  // Clamping comes first because converting an out-of-range float to a byte is undefined. Adding
  // 0.5 rounds to nearest: 0.5 becomes 128.
  for (int i = 0; i < 4; ++i) out[i] = static_cast<uint8_t>(std::clamp(v[i], 0.0f, 1.0f) * 255.0f + 0.5f);
}
}  // namespace

// Both lists go together, since batches hold positions in the vertex list.
void Painter::clear() {
  vertices_.clear();
  batches_.clear();
}

vec2 ScreenTurn::apply(vec2 p) const {
  // An unturned point comes back exactly, without rounding from the trigonometry.
  if (degrees == 0) return p;
  const float a = glm::radians(degrees), c = std::cos(a), s = std::sin(a);
  const vec2 d = p - centre;
  return centre + vec2(d.x * c - d.y * s, d.x * s + d.y * c);
}

void Painter::quad(const vec2 (&corners)[4], const vec2 (&uvs)[4], const uint8_t color[4], unsigned texture,
                   bool clampEdges) {
  // Only the last batch is considered, which preserves the drawing order: textures A, B, A make
  // three batches, not two.
  if (batches_.empty() || batches_.back().texture != texture || batches_.back().clampEdges != clampEdges)
    batches_.push_back({texture, static_cast<uint32_t>(vertices_.size()), 0, clampEdges});
  // Two triangles sharing the diagonal from corner 0 to corner 2, so the corners must be given in
  // order around the edge.
  for (int i : {0, 1, 2, 0, 2, 3}) {
    Vertex2D v{corners[i], uvs[i], {color[0], color[1], color[2], color[3]}};
    vertices_.push_back(v);
  }
  batches_.back().count += 6;
}

void Painter::quad(vec2 a, vec2 b, vec2 uvA, vec2 uvB, const uint8_t color[4], unsigned texture) {
  quad({{a.x, a.y}, {b.x, a.y}, {b.x, b.y}, {a.x, b.y}}, {{uvA.x, uvA.y}, {uvB.x, uvA.y}, {uvB.x, uvB.y}, {uvA.x, uvB.y}},
       color, texture);
}

void Painter::rect(const Rect& r, Color color, unsigned texture, vec2 uvMin, vec2 uvMax) {
  // Empty or inverted rectangles and invisible colours add nothing, and so do not split a batch
  // either.
  if (r.max.x <= r.min.x || r.max.y <= r.min.y || color.a <= 0) return;
  uint8_t c[4];
  toBytes(color, c);
  quad(r.min, r.max, uvMin, uvMax, c, texture);
}

void Painter::rect(const Rect& r, Color color, unsigned texture, vec2 uvMin, vec2 uvMax, const ScreenTurn& turn) {
  if (turn.degrees == 0) return rect(r, color, texture, uvMin, uvMax);
  rect(r, color, texture, {{uvMin.x, uvMin.y}, {uvMax.x, uvMin.y}, {uvMax.x, uvMax.y}, {uvMin.x, uvMax.y}}, turn);
}

void Painter::rect(const Rect& r, Color color, unsigned texture, const vec2 (&uvs)[4], const ScreenTurn& turn,
                   bool clampEdges) {
  if (r.max.x <= r.min.x || r.max.y <= r.min.y || color.a <= 0) return;
  uint8_t c[4];
  toBytes(color, c);
  // Corners run min, (max.x, min.y), max, (min.x, max.y); `uvs` must follow the same order.
  quad({turn.apply(r.min), turn.apply({r.max.x, r.min.y}), turn.apply(r.max), turn.apply({r.min.x, r.max.y})}, uvs, c,
       texture, clampEdges);
}

void Painter::text(const RenderAssets::LoadedFont& font, std::string_view s, const Rect& box, float size, Color color,
                   TextAlign align, bool wrap) {
  if (s.empty() || color.a <= 0) return;
  uint8_t c[4];
  toBytes(color, c);
  font.atlas.layout(s, box.min, box.max, size, align, wrap, text_);
  // The glyphs share the font's texture, so a whole string adds at most one batch.
  for (const GlyphQuad& q : text_.quads)
    quad(q.min, q.max, q.uvMin, q.uvMax, c, font.texture.id);
}

ScreenDrawer::ScreenDrawer() {
  std::string why;
  if (!program_.build(shaders::kScreenVertex, shaders::kScreenFragment, why)) {
    log::error("screen shader: " + why);
    // Leaves before any buffer or sampler is created; draw() checks ok() first.
    return;
  }
  screenLoc_ = program_.location("uScreen");
  textureLoc_ = program_.location("uTexture");
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  // While bound, a sampler overrides the texture's own filter and wrap settings, so one texture
  // can be drawn repeating or clamped without being changed.
  glGenSamplers(1, &clampSampler_);
  glSamplerParameteri(clampSampler_, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glSamplerParameteri(clampSampler_, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glSamplerParameteri(clampSampler_, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glSamplerParameteri(clampSampler_, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  using V = Painter::Vertex2D;
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(V), reinterpret_cast<void*>(offsetof(V, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(V), reinterpret_cast<void*>(offsetof(V, uv)));
  glEnableVertexAttribArray(2);
  // GL_TRUE maps bytes 0..255 to 0..1 for the shader.
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(V), reinterpret_cast<void*>(offsetof(V, color)));
  glBindVertexArray(0);
}

ScreenDrawer::~ScreenDrawer() {
  if (clampSampler_) glDeleteSamplers(1, &clampSampler_);
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
}

void ScreenDrawer::draw(const Painter& painter, glm::ivec2 screen) {
  if (!ok() || painter.vertices().empty()) return;
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha has its own factors so that the target accumulates coverage: 0.5 drawn over 0.5 gives
  // 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  program_.use();
  glUniform2f(screenLoc_, static_cast<float>(screen.x), static_cast<float>(screen.y));
  glUniform1i(textureLoc_, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  const auto& v = painter.vertices();
  // Must precede the loop, as each batch's `first` counts from the start of this upload.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(Painter::Vertex2D)), v.data(), GL_STREAM_DRAW);
  for (const auto& b : painter.batches()) {
    glBindTexture(GL_TEXTURE_2D, b.texture);
    glBindSampler(0, b.clampEdges ? clampSampler_ : 0);
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(b.first), static_cast<GLsizei>(b.count));
  }
  // A sampler stays attached to its texture unit, so leaving it bound would override the settings
  // of textures drawn there later.
  glBindSampler(0, 0);
  glBindVertexArray(0);
  // Blending is switched off again, but depth testing and culling stay disabled; later 3D drawing
  // has to enable what it needs.
  glDisable(GL_BLEND);
}

}  // namespace engine
