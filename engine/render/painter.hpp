#pragma once
// Flat drawing on the screen in pixels from the top left: coloured and
// pictured rectangles and text, collected into batches that share a texture
// and drawn in the order they were added. Building the batches is plain CPU
// work (UI layout, the frame-time overlay); ScreenDrawer sends them to GL.

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/render/font.hpp"
#include "engine/render/gpu.hpp"
#include "engine/render/render_assets.hpp"

namespace engine {

struct Rect {
  vec2 min{0}, max{0};
  vec2 size() const { return max - min; }
  bool contains(vec2 p) const { return p.x >= min.x && p.y >= min.y && p.x < max.x && p.y < max.y; }
  friend bool operator==(const Rect&, const Rect&) = default;
};

// A turn on the screen: `degrees` clockwise (screen y grows downwards) about `centre`.
struct ScreenTurn {
  float degrees = 0;
  vec2 centre{0};
  vec2 apply(vec2 p) const;
};

class Painter {
 public:
  struct Vertex2D {
    vec2 position;
    vec2 uv;
    uint8_t color[4];
  };
  struct Batch {
    unsigned texture;
    uint32_t first, count;  // vertices
    bool clampEdges = false;  // outside 0..1 the picture's edge pixels go on (else it repeats)
  };

  void clear();
  // A rectangle, optionally showing part of a texture (uv 0..1, top row at v = 0).
  void rect(const Rect& r, Color color, unsigned texture, vec2 uvMin = {0, 0}, vec2 uvMax = {1, 1});
  // The same rectangle turned on the screen.
  void rect(const Rect& r, Color color, unsigned texture, vec2 uvMin, vec2 uvMax, const ScreenTurn& turn);
  // A rectangle with its own picture coordinates at each corner (top left, top
  // right, bottom right, bottom left), turned on the screen by `turn`; with
  // `clampEdges` coordinates outside 0..1 carry the picture's edge on.
  void rect(const Rect& r, Color color, unsigned texture, const vec2 (&uvs)[4], const ScreenTurn& turn = {},
            bool clampEdges = false);
  void text(const RenderAssets::LoadedFont& font, std::string_view text, const Rect& box, float size, Color color,
            TextAlign align, bool wrap);
  const std::vector<Vertex2D>& vertices() const { return vertices_; }
  const std::vector<Batch>& batches() const { return batches_; }

 private:
  void quad(vec2 a, vec2 b, vec2 uvA, vec2 uvB, const uint8_t color[4], unsigned texture);
  // Corners and their picture coordinates in the order top left, top right, bottom right, bottom left.
  void quad(const vec2 (&corners)[4], const vec2 (&uvs)[4], const uint8_t color[4], unsigned texture,
            bool clampEdges = false);
  std::vector<Vertex2D> vertices_;
  std::vector<Batch> batches_;
  TextLayout text_;
};

class ScreenDrawer {
 public:
  ScreenDrawer();
  ~ScreenDrawer();
  ScreenDrawer(const ScreenDrawer&) = delete;
  ScreenDrawer& operator=(const ScreenDrawer&) = delete;
  bool ok() const { return program_.id() != 0; }
  void draw(const Painter& painter, glm::ivec2 screen);

 private:
  ShaderProgram program_;
  unsigned vao_ = 0, vbo_ = 0;
  unsigned clampSampler_ = 0;  // for batches that carry a picture's edges on
  int screenLoc_ = -1, textureLoc_ = -1;
};

}  // namespace engine
