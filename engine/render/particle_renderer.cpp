/*
 * Turns live particles into camera-facing quads on the CPU and draws them blended. The per-frame
 * path and the warm-up both refill vertices_ and runs_, then hand over to submit, which sorts the
 * runs, uploads the vertices together and makes one draw per run. Sorting moves only the runs,
 * whose first and count still point into the unsorted vertices. If the shaders do not build, no GL
 * objects are made and both paths return at once.
 */
#include "engine/render/particle_renderer.hpp"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstddef>
#include <string>

#include <glm/gtc/type_ptr.hpp>

#include "engine/core/log.hpp"
#include "engine/fx/particle_effect.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/shaders.hpp"

namespace engine {
namespace {
// Room for this many sprites is made at the start, so that the first bursts
// of a level need no new memory.
constexpr size_t kStartSprites = 2048;
constexpr size_t kVerticesPerSprite = 6;
// Two triangles sharing the diagonal from (-1,-1) to (1,1). The values serve both as offsets from
// the particle's centre and as the corner attribute.
constexpr vec2 kCorners[kVerticesPerSprite] = {{-1, -1}, {1, -1}, {1, 1}, {-1, -1}, {1, 1}, {-1, 1}};

vec4 mix(const Color& a, const Color& b, float t) {
  return glm::mix(vec4(a.r, a.g, a.b, a.a), vec4(b.r, b.g, b.b, b.a), t);
}
}  // namespace

ParticleRenderer::ParticleRenderer() {
  std::string why;
  // Leaving early keeps ok_ false and both GL names 0, so the destructor has nothing to delete.
  if (!program_.build(shaders::kParticleVertex, shaders::kParticleFragment, why)) {
    log::error("particle shaders: " + why);
    return;
  }
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  capacity_ = kStartSprites * kVerticesPerSprite * sizeof(Vertex);
  // Only reserves storage; submit fills it. The attribute pointers below record this buffer's
  // name, so they stay valid when submit gives the same buffer larger storage.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, corner)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, color)));
  glBindVertexArray(0);
  vertices_.reserve(kStartSprites * kVerticesPerSprite);
  runs_.reserve(64);
  ok_ = true;
}

ParticleRenderer::~ParticleRenderer() {
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
}

// `right` and `up` must have unit length, or the sprites come out at the wrong size.
void ParticleRenderer::appendSprites(const ParticleEffect& e, vec3 right, vec3 up, std::vector<Vertex>& out) {
  for (const Particle& p : e.particles()) {
    // A lifetime of zero or less counts as fully aged, which avoids dividing by zero. Age 0.5 of
    // lifetime 2 gives t = 0.25; with sizes 1 to 3 that is a size of 1.5 and a half of 0.75.
    const float t = p.lifetime > 0 ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1.0f;
    const vec4 color = mix(e.startColor, e.endColor, t);
    const float half = 0.5f * std::max(0.0f, glm::mix(e.startSize, e.endSize, t));
    // Invisible particles add no vertices, so an effect with particles can still end up with an
    // empty run.
    if (color.w <= 0 || half <= 0) continue;
    for (vec2 c : kCorners) out.push_back({p.position + (right * c.x + up * c.y) * half, c, color});
  }
}

void ParticleRenderer::warmUp(const mat4& viewProjection) {
  if (!ok_) return;
  vertices_.clear();
  runs_.clear();
  for (bool additive : {false, true}) {
    const auto first = static_cast<uint32_t>(vertices_.size());
    for (vec2 c : kCorners) vertices_.push_back({vec3(c, 0), c, vec4(1, 1, 1, 0.5f)});
    runs_.push_back({first, static_cast<uint32_t>(kVerticesPerSprite), 0, additive});
  }
  submit(viewProjection);
}

int ParticleRenderer::draw(const ParticleSystem& system, const Camera& camera, const mat4& viewProjection) {
  if (!ok_) return 0;
  vertices_.clear();
  runs_.clear();
  const mat4 view = camera.viewMatrix();
  // glm indexes by column first, so these are the first two rows of the view's rotation: the
  // camera's right and up axes in world space.
  const vec3 right(view[0][0], view[1][0], view[2][0]), up(view[0][1], view[1][1], view[2][1]);
  const vec3 eye = camera.object().position();
  for (const Ref<ParticleEffect>& e : system.effects()) {
    if (!e || e->particles().empty()) continue;
    const auto first = static_cast<uint32_t>(vertices_.size());
    appendSprites(*e, glm::normalize(right), glm::normalize(up), vertices_);
    const auto count = static_cast<uint32_t>(vertices_.size()) - first;
    // The first particle's distance stands for the whole effect. Within an effect the particles
    // keep their stored order.
    if (count) runs_.push_back({first, count, glm::distance(eye, e->particles().front().position), e->additive});
  }
  return submit(viewProjection);
}

int ParticleRenderer::submit(const mat4& viewProjection) {
  if (runs_.empty()) return 0;
  // Covering runs at 5 and 20 and an additive one at 30 come out as 20, 5, 30: the blend is
  // compared before the distance.
  std::sort(runs_.begin(), runs_.end(), [](const Run& a, const Run& b) {
    if (a.additive != b.additive) return !a.additive;
    return a.distance > b.distance;
  });

  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  const size_t bytes = vertices_.size() * sizeof(Vertex);
  // At least doubling keeps reallocations rare while the count climbs: from room for 2048 sprites,
  // a frame with 2049 makes room for 4096.
  if (bytes > capacity_) {
    capacity_ = std::max(bytes, capacity_ * 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices_.data());

  program_.use();
  glUniformMatrix4fv(program_.location("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  int draws = 0;
  for (const Run& r : runs_) {
    // Additive light leaves the target's alpha as it was. Covering sprites accumulate it: 0.5 over
    // an opaque 1 gives 0.5 + 1 * 0.5 = 1, so the target stays opaque.
    if (r.additive)
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    else
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(r.first), static_cast<GLsizei>(r.count));
    ++draws;
  }
  glDisable(GL_BLEND);
  // Has to be restored, because glClear does not clear depth while the depth mask is off.
  glDepthMask(GL_TRUE);
  glBindVertexArray(0);
  return draws;
}

}  // namespace engine
