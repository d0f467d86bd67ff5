/*
 * Turns the world's mesh renderers, cameras and chosen light into GL draws. render() has gather()
 * flatten the renderers into items_, draws one shadow map for the first camera, then runs
 * drawCamera() for each camera in turn. cull() picks from items_ and fills a DrawList, which
 * submit() streams through the single shared instance buffer. The order matters: gather() fills
 * what cull() reads, and drawShadowMap() sets the lightViewProjection_ and depth texture that
 * drawCamera() samples. Separately, queueAssets() and uploadQueued() load assets ahead of play,
 * and warmUp() sends made-up items through the same drawing path.
 */
#include "engine/render/scene_renderer.hpp"

#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstddef>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/fx/particle_effect.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/light.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/shaders.hpp"

namespace engine {
namespace {
using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

vec3 rgb(Color c) { return {c.r, c.g, c.b}; }

// The six planes of a view-projection matrix (Gribb and Hartmann), normalised.
void frustumPlanes(const mat4& m, vec4 planes[6]) {
  // glm stores columns, so after the transpose t[i] is row i of the matrix, which is what the
  // plane sums need.
  glm::mat4 t = glm::transpose(m);
  planes[0] = t[3] + t[0];
  planes[1] = t[3] - t[0];
  planes[2] = t[3] + t[1];
  planes[3] = t[3] - t[1];
  // Near and far planes for a clip depth of -w to w, so projections passed in must use that range,
  // as the orthoLH_NO one of the shadow pass does.
  planes[4] = t[3] + t[2];
  planes[5] = t[3] - t[2];
  // Dividing all four components by the length of the normal makes the plane equation give a
  // distance in world units, which sphereVisible() compares with a radius.
  for (int i = 0; i < 6; ++i) planes[i] /= glm::length(vec3(planes[i]));
}

bool sphereVisible(const vec4 planes[6], vec3 c, float r) {
  for (int i = 0; i < 6; ++i)
    if (glm::dot(vec3(planes[i]), c) + planes[i].w < -r) return false;
  return true;
}

// The one of `listed` that a walk of the scene meets first.
template <class T>
const T* firstInScene(std::span<T* const> listed) {
  // Stays null for an empty list; render() then goes without a light or falls back to the default
  // settings.
  const T* first = nullptr;
  for (const T* t : listed)
    if (!first || treeOrderBefore(t->object(), first->object())) first = t;
  return first;
}

const RenderSettings& defaultSettings() {
  static const RenderSettings settings;
  return settings;
}
}  // namespace

// ok_ becomes true only at the very end, so a failed shader build or particle renderer leaves it
// false and render() and warmUp() return without drawing. A failed shadow map is not fatal:
// shadowReady_ stays false, the shadow pass is skipped and the shadow strength is sent as 0.
SceneRenderer::SceneRenderer(RenderAssets& assets) : assets_(assets) {
  std::string why;
  if (!lit_.build(shaders::kLitVertex, shaders::kLitFragment, why) ||
      !shadow_.build(shaders::kShadowVertex, shaders::kShadowFragment, why) ||
      !sky_.build(shaders::kSkyVertex, shaders::kSkyFragment, why)) {
    log::error("renderer shaders: " + why);
    return;
  }
  glGenBuffers(1, &instanceBuffer_);
  glGenVertexArrays(1, &skyVao_);
  particles_ = std::make_unique<ParticleRenderer>();
  if (!particles_->ok()) return;

  shadowReady_ = makeShadowMap(shadowSize_);
  if (!shadowReady_) log::warning("renderer: no shadow map on this GL; drawing without shadows");
  ok_ = true;
}

// Also called by setQuality() to change the size, so the old framebuffer and texture are deleted
// first. shadowSize_ is updated here because the viewport, the texel snapping and the shader's
// texel size all have to agree with the texture.
bool SceneRenderer::makeShadowMap(int size) {
  if (shadowFbo_) glDeleteFramebuffers(1, &shadowFbo_);
  if (shadowTexture_) glDeleteTextures(1, &shadowTexture_);
  shadowSize_ = size;
  glGenTextures(1, &shadowTexture_);
  glBindTexture(GL_TEXTURE_2D, shadowTexture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Compare mode makes a lookup return the result of a depth test instead of the depth itself, as
  // the sampler2DShadow in the lit shader requires.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &shadowFbo_);
  // The caller's framebuffer is remembered and bound again, since setQuality() may run while
  // another target is in use.
  GLint previous = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture_, 0);
  // The framebuffer has no colour attachment, so drawing to and reading from colour are switched
  // off.
  GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
  return complete;
}

// The shadow map is rebuilt only when its size differs from the previous setting; other changes
// just take effect at the next gather() or shadow pass. Both segment counts are requested here
// because gather() switches between them by distance.
void SceneRenderer::setQuality(const QualitySettings& quality) {
  const bool newMap = quality.shadowMapSize != quality_.shadowMapSize;
  quality_ = quality;
  if (newMap && ok_) shadowReady_ = makeShadowMap(quality.shadowMapSize);
  // The meshes of both levels of detail, before they are needed.
  for (Primitive kind : {Primitive::sphere, Primitive::capsule, Primitive::cylinder, Primitive::cone}) {
    assets_.mesh(kind, quality.nearSegments);
    assets_.mesh(kind, quality.farSegments);
  }
}

SceneRenderer::~SceneRenderer() {
  if (instanceBuffer_) glDeleteBuffers(1, &instanceBuffer_);
  if (skyVao_) glDeleteVertexArrays(1, &skyVao_);
  if (shadowFbo_) glDeleteFramebuffers(1, &shadowFbo_);
  if (shadowTexture_) glDeleteTextures(1, &shadowTexture_);
}

// The budget of 1e9 ms is about eleven days, so the whole queue is emptied in this one call,
// including anything left from an earlier queueAssets().
void SceneRenderer::prepare(World& world) {
  queueAssets(world.roots());
  uploadQueued(1e9);
}

// Walks each tree depth first without looking at whether objects are active. The lambda receives
// itself as `self` because it cannot name itself to recurse. The same mesh or picture may be
// queued more than once; an empty mesh path means the primitive is used.
void SceneRenderer::queueAssets(const std::vector<std::unique_ptr<SceneObject>>& roots) {
  auto visit = [&](auto& self, const SceneObject& o) -> void {
    for (auto& c : o.components())
      if (auto* r = dynamic_cast<const MeshRenderer*>(c.get()))
        queued_.push_back({r->mesh, r->meshFile.path(), r->material.texture.path()});
    for (auto& child : o.children()) self(self, *child);
  };
  for (auto& root : roots) visit(visit, *root);
}

// Skips gather() and needs no World: it fills items_ by hand with opaque and half-transparent
// spheres, two with the white texture and two for each of the eight pictures, 18 in all. Only the
// opaque ones cast shadows. The shadow map comes first, as in render(), because drawCamera() reads
// its matrix.
void SceneRenderer::warmUp(glm::ivec2 size) {
  if (!ok_ || size.x <= 0 || size.y <= 0) return;
  // A software driver compiles a variant of its mipmap and sampling code for
  // each of a picture's sides being a power of two or not: one picture of
  // every such shape, mipmapped and drawn, makes all four variants now rather
  // than when the first such picture of a new scene is put on the GPU.
  std::vector<GpuTexture> shapes = warmUpPictures();
  SceneObject viewer("WarmUp");
  viewer.setPosition({0, 0, -3});
  Camera& camera = viewer.add<Camera>();
  Light& light = viewer.add<Light>();
  const GpuMesh& sphere = assets_.mesh(Primitive::sphere, quality_.nearSegments);
  auto item = [&](const GpuTexture& texture, float alpha) {
    return DrawItem{&sphere, &texture, {mat4(1), vec4(1, 1, 1, alpha), vec4(0, 0, 1, 1)}, vec3(0), 1,
                    alpha < 1, alpha >= 1};
  };
  items_ = {item(assets_.white(), 1), item(assets_.white(), 0.5f)};
  for (const GpuTexture& t : shapes) {
    items_.push_back(item(t, 1));
    items_.push_back(item(t, 0.5f));
  }
  if (shadowReady_) drawShadowMap(light, camera, 1);
  drawCamera(nullptr, camera, size, defaultSettings(), &light);
  // drawCamera() leaves the scissor test off, but render() draws particles with it on, so it is
  // switched on again to warm up the same state. The scissor box set by drawCamera() still
  // applies.
  glEnable(GL_SCISSOR_TEST);
  particles_->warmUp(camera.projectionMatrix(static_cast<float>(size.x) / static_cast<float>(size.y)) * camera.viewMatrix());
  glDisable(GL_SCISSOR_TEST);
  // The items point into `shapes`, so they are dropped before those textures are released and the
  // vector goes away.
  items_.clear();
  for (GpuTexture& t : shapes) releaseTexture(t);
}

std::vector<GpuTexture> SceneRenderer::warmUpPictures() {
  std::vector<GpuTexture> pictures;
  for (glm::ivec2 s : {glm::ivec2(2, 2), glm::ivec2(3, 3), glm::ivec2(2, 3), glm::ivec2(3, 2)})
    for (bool smooth : {true, false}) {
      Bitmap b;
      b.width = s.x;
      b.height = s.y;
      b.pixels.assign(static_cast<size_t>(s.x * s.y * 4), 200);
      pictures.push_back(uploadTexture(b, smooth));
    }
  return pictures;
}

// The clock is checked after each asset, so a call with a non-empty queue loads at least one even
// with a budget of 0, and repeated calls always finish. One large asset can overrun the budget, as
// it is not split.
bool SceneRenderer::uploadQueued(double budgetMs) {
  const auto start = Clock::now();
  while (!queued_.empty()) {
    const QueuedAsset& a = queued_.back();
    const GpuMesh& mesh = a.mesh.empty() ? assets_.mesh(a.primitive, quality_.nearSegments) : assets_.mesh(a.mesh);
    // A placeholder mesh is drawn with the placeholder texture by gather(), so its own picture is
    // not needed.
    if (!mesh.placeholder) assets_.texture(a.texture);
    // `a` refers into the queue, so the entry is popped only after its last use.
    queued_.pop_back();
    if (msSince(start) >= budgetMs) break;
  }
  return queued_.empty();
}

void SceneRenderer::gather(World& world, const vec3* viewer) {
  items_.clear();
  const float lodSquared = quality_.lodDistance * quality_.lodDistance;
  for (MeshRenderer* r : ActiveList<MeshRenderer>::of(world).items()) {
    const mat4& m = r->object().localToWorld();
    // The lengths of the matrix's first three columns are the scales along each axis. Taking the
    // largest keeps the bounding sphere big enough under uneven scaling.
    const float scale = std::max({glm::length(vec3(m[0])), glm::length(vec3(m[1])), glm::length(vec3(m[2]))});
    int segments = quality_.nearSegments;
    if (viewer) {
      // A bigger object keeps its detail farther away.
      const float d2 = glm::dot(vec3(m[3]) - *viewer, vec3(m[3]) - *viewer);
      // Squared distances avoid a root. With lodDistance 20, an object of scale 3 switches to far
      // segments beyond 60 units, while one of scale 0.5 still switches at 20, because the factor
      // never drops below 1.
      if (d2 > lodSquared * std::max(1.0f, scale * scale)) segments = quality_.farSegments;
    }
    const GpuMesh& mesh = r->meshFile.empty() ? assets_.mesh(r->mesh, segments) : assets_.mesh(r->meshFile.path());
    if (mesh.indexCount == 0) continue;
    const GpuTexture& texture = mesh.placeholder ? assets_.placeholder() : assets_.texture(r->material.texture.path());
    const Color& c = r->material.color;
    DrawItem item{&mesh,
                  &texture,
                  {m, vec4(c.r, c.g, c.b, c.a),
                   vec4(r->material.textureOffset, r->material.textureScale)},
                  vec3(m * vec4(mesh.center, 1)),
                  mesh.radius * scale,
                  c.a < 0.999f,
                  r->castShadows};
    // Measured to the near side of the sphere: with a draw distance of 100, an item of radius 10
    // stays until its centre is more than 110 away. A draw distance of 0 turns the limit off.
    if (viewer && quality_.drawDistance > 0 && glm::length(item.center - *viewer) - item.radius > quality_.drawDistance)
      continue;
    items_.push_back(item);
  }
}

// Sorts indices rather than the items themselves, then copies instance data in that order, so each
// batch is one unbroken run in out.instances. Reads items_ as the last gather() left them, and
// reuses order_ to save allocations.
void SceneRenderer::cull(const mat4& viewProjection, bool shadowCasters, DrawList& out) {
  out.clear();
  vec4 planes[6];
  frustumPlanes(viewProjection, planes);
  std::vector<uint32_t>& order = order_;
  order.clear();
  for (uint32_t i = 0; i < items_.size(); ++i) {
    const DrawItem& it = items_[i];
    if (shadowCasters && (!it.castShadows || it.blended)) continue;
    if (sphereVisible(planes, it.center, it.radius)) order.push_back(i);
  }
  std::sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) {
    const DrawItem &x = items_[a], &y = items_[b];
    // Opaque items come first, which lets submit() turn blending on once. Mesh and texture then
    // bring equal items together, and the index settles ties so the order does not depend on
    // std::sort, which is not stable.
    if (x.blended != y.blended) return !x.blended;
    if (x.mesh != y.mesh) return x.mesh < y.mesh;
    if (x.texture->id != y.texture->id) return x.texture->id < y.texture->id;
    return a < b;
  });
  for (uint32_t i : order) {
    const DrawItem& it = items_[i];
    // Shadows need no texture, so 0 is used for all and batches merge further. Three cubes with
    // textures 5, 5 and 7 make two batches for a camera but one of three instances for the shadow
    // map.
    unsigned tex = shadowCasters ? 0 : it.texture->id;
    if (out.batches.empty() || out.batches.back().mesh != it.mesh || out.batches.back().texture != tex ||
        out.batches.back().blended != it.blended)
      out.batches.push_back({it.mesh, tex, it.blended, static_cast<uint32_t>(out.instances.size()), 0});
    out.instances.push_back(it.instance);
    ++out.batches.back().count;
  }
}

// Capacity at least doubles when it runs out: an Instance is 96 bytes, so going from 100 instances
// to 101 raises 9600 bytes to 19200. Calling glBufferData with null each time gives the buffer
// fresh storage, so the driver need not wait for earlier draws still reading the old contents.
void SceneRenderer::upload(const DrawList& list) {
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  size_t bytes = list.instances.size() * sizeof(Instance);
  if (bytes > instanceCapacity_) {
    instanceCapacity_ = std::max(bytes, instanceCapacity_ * 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr, GL_STREAM_DRAW);
  } else {
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr, GL_STREAM_DRAW);
  }
  if (bytes) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), list.instances.data());
}

// Relies on the order made by cull(): once blending is on it stays on to the end of the list.
// Depth writes are off meanwhile, so transparent surfaces do not hide each other through the depth
// buffer, and both states are restored after the loop.
void SceneRenderer::submit(const DrawList& list, bool depthOnly) {
  upload(list);
  bool blending = false;
  for (const DrawBatch& b : list.batches) {
    if (b.blended != blending && !depthOnly) {
      blending = b.blended;
      if (blending) {
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
      }
    }
    glBindVertexArray(b.mesh->vao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // The batch's start is applied by moving the attribute pointers: first = 10 gives a base of
    // 960 bytes. Locations 3 to 8 are the six vec4s of Instance, 16 bytes apart, so its layout and
    // the shader inputs must change together.
    const size_t base = static_cast<size_t>(b.first) * sizeof(Instance);
    for (unsigned k = 0; k < 6; ++k)
      glVertexAttribPointer(3 + k, 4, GL_FLOAT, GL_FALSE, sizeof(Instance), reinterpret_cast<void*>(base + k * 16));
    if (!depthOnly) glBindTexture(GL_TEXTURE_2D, b.texture);
    glDrawElementsInstanced(GL_TRIANGLES, b.mesh->indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(b.count));
    ++stats_.drawCalls;
    stats_.instancesDrawn += static_cast<int>(b.count);
  }
  if (blending) {
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
  }
  glBindVertexArray(0);
}

// Fits a square orthographic box around a point ahead of the camera. With a shadow distance of 60
// and a scale of 1, radius is 30 and the box is centred 30 units ahead, reaching from the camera
// to 60 in front of it.
void SceneRenderer::drawShadowMap(const Light& light, const Camera& camera, float aspect) {
  auto start = Clock::now();
  const SceneObject& co = camera.object();
  const float radius = light.shadowDistance * quality_.shadowDistanceScale * 0.5f;
  vec3 center = co.position() + co.forward() * radius;
  vec3 dir = glm::normalize(light.object().forward());
  // A light pointing almost straight up or down would be parallel to the usual up vector and leave
  // lookAt without a sideways axis, so z is used instead.
  vec3 up = std::abs(dir.y) > 0.99f ? vec3(0, 0, 1) : vec3(0, 1, 0);
  // The extra 100 units towards the light let casters outside the covered area still throw shadows
  // into it.
  const float back = radius + 100;
  mat4 view = glm::lookAtLH(center - dir * back, center, up);
  // Snap the centre to whole shadow-map texels so edges hold still as the camera moves.
  float texel = 2 * radius / static_cast<float>(shadowSize_);
  vec4 origin = view * vec4(0, 0, 0, 1);
  // Moves the view so the world origin falls on a texel boundary. With texel 0.5 and an origin at
  // x = 1.27, floor(2.54) * 0.5 is 1.0 and the shift is -0.27.
  vec2 snap = glm::floor(vec2(origin) / texel) * texel - vec2(origin);
  view = glm::translate(mat4(1), vec3(snap, 0)) * view;
  mat4 proj = glm::orthoLH_NO(-radius, radius, -radius, radius, 0.0f, back + radius);
  lightViewProjection_ = proj * view;
  (void)aspect;
  cull(lightViewProjection_, true, shadowList_);
  stats_.prepareMs += msSince(start);

  GLint previous = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  glViewport(0, 0, shadowSize_, shadowSize_);
  // glClear obeys both the scissor box and the depth mask, so these are set before it to clear the
  // whole map.
  glDisable(GL_SCISSOR_TEST);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  // Faces turned away from the light are hidden behind the ones facing it.
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);
  // Pushes stored depths slightly away from the light so that lit surfaces do not shadow
  // themselves.
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(2.0f, 4.0f);
  shadow_.use();
  glUniformMatrix4fv(shadow_.location("uLightViewProjection"), 1, GL_FALSE, glm::value_ptr(lightViewProjection_));
  submit(shadowList_, true);
  glDisable(GL_POLYGON_OFFSET_FILL);
  glDisable(GL_CULL_FACE);
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
}

// Drawn before the meshes with depth test and writes off, so everything after it covers it. It
// fills the viewport, which is why the skybox case clears only depth. The depth test stays off on
// return; drawCamera() enables it again.
void SceneRenderer::drawSky(const mat4& viewProjection, const RenderSettings& s, const Light* light) {
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  sky_.use();
  glUniformMatrix4fv(sky_.location("uInverseViewProjection"), 1, GL_FALSE, glm::value_ptr(glm::inverse(viewProjection)));
  glUniform3fv(sky_.location("uTop"), 1, glm::value_ptr(rgb(s.skyTopColor)));
  glUniform3fv(sky_.location("uHorizon"), 1, glm::value_ptr(rgb(s.skyHorizonColor)));
  glUniform3fv(sky_.location("uGround"), 1, glm::value_ptr(rgb(s.skyGroundColor)));
  vec3 sun = light ? -glm::normalize(light->object().forward()) : vec3(0, 1, 0);
  vec3 sunColor = light ? rgb(light->color) * light->intensity : vec3(0);
  glUniform3fv(sky_.location("uSunDirection"), 1, glm::value_ptr(sun));
  glUniform3fv(sky_.location("uSunColor"), 1, glm::value_ptr(sunColor));
  glBindVertexArray(skyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
}

void SceneRenderer::drawCamera(const ParticleSystem* particles, const Camera& camera, glm::ivec2 size, const RenderSettings& s, const Light* light) {
  // The viewport is in fractions of the target, measured from the bottom left as GL does. On 1280
  // by 720, (0.5, 0, 0.5, 1) gives x 640, width 640, height 720. Sizes of at least one pixel keep
  // the aspect ratio from dividing by zero.
  const vec4 v = glm::clamp(camera.viewport, vec4(0), vec4(1));
  const int x = static_cast<int>(v.x * static_cast<float>(size.x)), y = static_cast<int>(v.y * static_cast<float>(size.y));
  const int w = std::max(1, static_cast<int>(v.z * static_cast<float>(size.x)));
  const int h = std::max(1, static_cast<int>(v.w * static_cast<float>(size.y)));
  glViewport(x, y, w, h);
  // glClear ignores the viewport, so the scissor box is what keeps one camera's clear from wiping
  // another's area.
  glEnable(GL_SCISSOR_TEST);
  glScissor(x, y, w, h);
  const float aspect = static_cast<float>(w) / static_cast<float>(h);
  const mat4 viewProjection = camera.projectionMatrix(aspect) * camera.viewMatrix();

  glDepthMask(GL_TRUE);
  switch (camera.clearFlags) {
    case ClearFlags::solidColor: {
      const Color& c = camera.backgroundColor;
      glClearColor(c.r, c.g, c.b, c.a);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      break;
    }
    case ClearFlags::skybox:
      glClear(GL_DEPTH_BUFFER_BIT);
      drawSky(viewProjection, s, light);
      break;
    case ClearFlags::depthOnly:
      glClear(GL_DEPTH_BUFFER_BIT);
      break;
    case ClearFlags::nothing:
      break;
  }

  auto start = Clock::now();
  cull(viewProjection, false, list_);
  stats_.prepareMs += msSince(start);

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);
  lit_.use();
  glUniformMatrix4fv(lit_.location("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
  glUniformMatrix4fv(lit_.location("uLightViewProjection"), 1, GL_FALSE, glm::value_ptr(lightViewProjection_));
  glUniform1i(lit_.location("uTexture"), 0);
  glUniform1i(lit_.location("uShadowMap"), 1);
  vec3 dir = light ? glm::normalize(light->object().forward()) : vec3(0, -1, 0);
  vec3 lightColor = light ? rgb(light->color) * light->intensity : vec3(0);
  float strength = light && light->shadows && shadowReady_ ? std::clamp(light->shadowStrength, 0.0f, 1.0f) : 0.0f;
  glUniform3fv(lit_.location("uLightDirection"), 1, glm::value_ptr(dir));
  glUniform3fv(lit_.location("uLightColor"), 1, glm::value_ptr(lightColor));
  glUniform3fv(lit_.location("uAmbient"), 1, glm::value_ptr(rgb(s.ambientColor)));
  glUniform1f(lit_.location("uShadowStrength"), strength);
  glUniform1f(lit_.location("uShadowTexel"), 1.0f / static_cast<float>(shadowSize_));
  glUniform3fv(lit_.location("uCameraPosition"), 1, glm::value_ptr(camera.object().position()));
  glUniform4f(lit_.location("uFogColor"), s.fogColor.r, s.fogColor.g, s.fogColor.b, s.fogColor.a);
  // With fog off, the end is sent equal to the start, which the shader takes as no fog.
  glUniform2f(lit_.location("uFogRange"), s.fogStart, s.fog ? s.fogEnd : s.fogStart);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, shadowTexture_);
  // Unit 0 is made active again because submit() binds each batch's picture to the active unit.
  glActiveTexture(GL_TEXTURE0);
  submit(list_, false);
  // Runs after the meshes so particles can be tested against their depth. The count goes into both
  // statistics, since drawCalls includes particle draws.
  const int particleDraws = particles ? particles_->draw(*particles, camera, viewProjection) : 0;
  stats_.particleDraws += particleDraws;
  stats_.drawCalls += particleDraws;
  glDisable(GL_CULL_FACE);
  glDisable(GL_SCISSOR_TEST);
}

void SceneRenderer::render(World& world, glm::ivec2 size) {
  stats_ = {};
  if (!ok_ || size.x <= 0 || size.y <= 0) return;
  auto start = Clock::now();
  std::vector<Camera*>& cameras = cameras_;
  auto listed = ActiveList<Camera>::of(world).items();
  cameras.assign(listed.begin(), listed.end());
  // Lower depths are drawn first, so higher ones land on top; equal depths follow scene order to
  // keep the result steady between frames.
  std::sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) {
    if (a->depth != b->depth) return a->depth < b->depth;
    return treeOrderBefore(a->object(), b->object());
  });
  const Light* light = firstInScene(ActiveList<Light>::of(world).items());
  const RenderSettings* settings = firstInScene(ActiveList<RenderSettings>::of(world).items());
  const RenderSettings& s = settings ? *settings : defaultSettings();
  if (cameras.empty()) {
    gather(world);
  } else {
    // The items are gathered once for all cameras, so detail and draw distance follow the first
    // camera in draw order, as does the shadow map.
    const vec3 viewer = cameras.front()->object().position();
    gather(world, &viewer);
  }
  stats_.items = static_cast<int>(items_.size());
  stats_.cameras = static_cast<int>(cameras.size());
  stats_.prepareMs += msSince(start);

  if (cameras.empty()) {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    return;
  }
  if (light && light->shadows && shadowReady_) drawShadowMap(*light, *cameras.front(), 1);
  const auto* particles = world.findSystem<ParticleSystem>();
  for (Camera* c : cameras) drawCamera(particles, *c, size, s, light);
}

}  // namespace engine
