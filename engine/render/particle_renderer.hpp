#pragma once
// Draws the world's particle effects for one camera after its opaque meshes:
// every particle a soft round sprite facing the camera, coloured and sized by
// its age. Each effect is one draw; effects that cover (smoke) are drawn
// farthest first, light that adds up (fire, sparks) after them. Depth is
// tested but not written, so sprites hide behind walls and not behind each
// other. The vertex memory is kept from frame to frame.

#include <cstdint>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/render/gpu.hpp"

namespace engine {

class ParticleSystem;
class Camera;
class ParticleEffect;

class ParticleRenderer {
 public:
  ParticleRenderer();
  ~ParticleRenderer();
  ParticleRenderer(const ParticleRenderer&) = delete;
  ParticleRenderer& operator=(const ParticleRenderer&) = delete;
  bool ok() const { return ok_; }

  // The sprites of every effect of `system`, seen by `camera`; the number of
  // draws made.
  int draw(const ParticleSystem& system, const Camera& camera, const mat4& viewProjection);

  // Draws a sprite in each blend, so that the driver's work on first use of
  // each is done before a scene needs it. What it draws is to be cleared.
  void warmUp(const mat4& viewProjection);

  struct Vertex {
    vec3 position;
    vec2 corner;  // -1..1 across the sprite
    vec4 color;
  };
  // The sprites of one effect as two triangles each, appended to `out`.
  static void appendSprites(const ParticleEffect& effect, vec3 right, vec3 up, std::vector<Vertex>& out);

 private:
  struct Run {
    uint32_t first, count;
    float distance;  // from the camera, for drawing far effects first
    bool additive;
  };
  int submit(const mat4& viewProjection);  // draws runs_ of vertices_
  bool ok_ = false;
  ShaderProgram program_;
  unsigned vao_ = 0, vbo_ = 0;
  size_t capacity_ = 0;  // bytes of vbo_
  std::vector<Vertex> vertices_;
  std::vector<Run> runs_;
};

}  // namespace engine
