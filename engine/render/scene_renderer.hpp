#pragma once
// Draws the scene's meshes for every camera: the sky, one directional light
// with a shadow map, ambient light and fog. Each frame first gathers the mesh
// renderers (from the world's list of enabled ones, no walk of the scene), then per camera culls them against its view and groups what is
// left by mesh and texture into instanced draws. Gathering, culling and
// grouping are our own CPU work and are timed apart from the GL calls.
// Particle effects are drawn after the meshes of each camera.

#include <memory>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/render/gpu.hpp"
#include "engine/render/particle_renderer.hpp"
#include "engine/render/quality.hpp"
#include "engine/render/render_assets.hpp"

namespace engine {

class World;
class SceneObject;
class Camera;
class Light;
class RenderSettings;
class ParticleSystem;

struct Instance {
  mat4 model;
  vec4 color;
  vec4 uvTransform;  // offset.xy, scale.zw
};

struct DrawItem {
  const GpuMesh* mesh;
  const GpuTexture* texture;
  Instance instance;
  vec3 center;  // world bounding sphere
  float radius;
  bool blended, castShadows;
};

struct DrawBatch {
  const GpuMesh* mesh;
  unsigned texture;
  bool blended;
  uint32_t first, count;  // instances
};

// What one view draws, in order: opaque batches, then blended ones.
struct DrawList {
  std::vector<Instance> instances;
  std::vector<DrawBatch> batches;
  void clear() {
    instances.clear();
    batches.clear();
  }
};

struct RenderStats {
  int cameras = 0, drawCalls = 0, instancesDrawn = 0, items = 0;
  int particleDraws = 0;  // one per particle effect in view of a camera, within drawCalls
  double prepareMs = 0;  // gather, cull and group: CPU work of our own
};

class SceneRenderer {
 public:
  explicit SceneRenderer(RenderAssets& assets);
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;
  bool ok() const { return ok_; }

  // Draws every camera into the bound framebuffer of `size` pixels.
  void render(World& world, glm::ivec2 size);
  const RenderStats& stats() const { return stats_; }

  // Shadow map size and distance, level of detail and draw distance.
  void setQuality(const QualitySettings& quality);
  const QualitySettings& quality() const { return quality_; }

  // Puts on the GPU every mesh and picture the scene's mesh renderers use,
  // inactive ones included, so that none is loaded in the middle of play.
  void prepare(World& world);
  // The same in slices: queue what the trees under `roots` use, then put
  // queued things on the GPU for about `budgetMs` a call; true when none is left.
  void queueAssets(const std::vector<std::unique_ptr<SceneObject>>& roots);
  // Draws into the bound framebuffer once in every way a scene is drawn (sky,
  // shadow pass, lit opaque and blended meshes with smooth and plain
  // pictures), so that the driver's work on first use of each is done before
  // a scene needs it. What it draws is to be cleared.
  void warmUp(glm::ivec2 size);
  // Small pictures, smooth and plain, of each shape a software driver tells
  // apart (each side a power of two or not); the caller releases them.
  static std::vector<GpuTexture> warmUpPictures();
  bool uploadQueued(double budgetMs);

  // ---- the CPU steps, public for measuring
  // With a `viewer`, round primitives far from it get fewer segments and
  // meshes beyond the draw distance are left out.
  void gather(World& world, const vec3* viewer = nullptr);
  // Items inside the frustum of `viewProjection` (and casting shadows when asked), grouped.
  void cull(const mat4& viewProjection, bool shadowCasters, DrawList& out);
  const std::vector<DrawItem>& items() const { return items_; }

 private:
  void drawShadowMap(const Light& light, const Camera& camera, float aspect);
  bool makeShadowMap(int size);
  void drawCamera(const ParticleSystem* particles, const Camera& camera, glm::ivec2 size, const RenderSettings& settings, const Light* light);
  void drawSky(const mat4& viewProjection, const RenderSettings& settings, const Light* light);
  void submit(const DrawList& list, bool depthOnly);
  void upload(const DrawList& list);

  RenderAssets& assets_;
  bool ok_ = false;
  ShaderProgram lit_, shadow_, sky_;
  std::unique_ptr<ParticleRenderer> particles_;
  unsigned instanceBuffer_ = 0, skyVao_ = 0;
  size_t instanceCapacity_ = 0;
  unsigned shadowFbo_ = 0, shadowTexture_ = 0;
  int shadowSize_ = 2048;
  QualitySettings quality_;
  mat4 lightViewProjection_{1};
  bool shadowReady_ = false;
  std::vector<DrawItem> items_;
  DrawList list_, shadowList_;
  std::vector<uint32_t> order_;
  std::vector<Camera*> cameras_;
  struct QueuedAsset {
    Primitive primitive;
    std::string mesh, texture;
  };
  std::vector<QueuedAsset> queued_;
  RenderStats stats_;
};

}  // namespace engine
