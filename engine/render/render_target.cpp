/*
 * Owns a colour and a depth renderbuffer attached to one framebuffer object, and reads a
 * framebuffer's pixels back into a bitmap. create() starts with release(), so it can be called
 * again for a new size; the destructor uses release() too. All of it needs the GL context that
 * holds these objects to be current.
 */
#include "engine/render/render_target.hpp"

#include <epoxy/gl.h>

namespace engine {

RenderTarget::~RenderTarget() { release(); }

void RenderTarget::release() {
  if (fbo_) glDeleteFramebuffers(1, &fbo_);
  if (color_) glDeleteRenderbuffers(1, &color_);
  if (depth_) glDeleteRenderbuffers(1, &depth_);
  // Zeroed ids make a second release() do nothing, as happens when create() fails and the
  // destructor runs later.
  fbo_ = color_ = depth_ = 0;
}

bool RenderTarget::create(glm::ivec2 size) {
  release();
  size_ = size;
  glGenRenderbuffers(1, &color_);
  glBindRenderbuffer(GL_RENDERBUFFER, color_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
  glGenRenderbuffers(1, &depth_);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
  glGenFramebuffers(1, &fbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
  bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!ok) release();
  return ok;
}

Bitmap readFramebuffer(unsigned framebuffer, glm::ivec2 size) {
  Bitmap b;
  b.width = size.x;
  b.height = size.y;
  b.pixels.resize(static_cast<size_t>(size.x) * size.y * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
  // Rows are read tightly packed, matching the width * 4 bytes per row that the buffer was sized
  // for.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, b.pixels.data());
  // GL returns the bottom row first.
  flipRows(b);
  for (size_t i = 3; i < b.pixels.size(); i += 4) b.pixels[i] = 255;  // frames are opaque
  return b;
}

}  // namespace engine
