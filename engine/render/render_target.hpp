#pragma once
// An offscreen framebuffer (colour and depth) to draw frames into when there
// is no window to show them: headless screenshots, tests and benchmarks.

#include "engine/core/math.hpp"
#include "engine/render/bitmap.hpp"

namespace engine {

class RenderTarget {
 public:
  RenderTarget() = default;
  ~RenderTarget();
  RenderTarget(const RenderTarget&) = delete;
  RenderTarget& operator=(const RenderTarget&) = delete;

  bool create(glm::ivec2 size);
  unsigned framebuffer() const { return fbo_; }
  glm::ivec2 size() const { return size_; }

 private:
  void release();
  unsigned fbo_ = 0, color_ = 0, depth_ = 0;
  glm::ivec2 size_{0};
};

// The pixels of the framebuffer bound for reading, top row first.
Bitmap readFramebuffer(unsigned framebuffer, glm::ivec2 size);

}  // namespace engine
