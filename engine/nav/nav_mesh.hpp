#pragma once
// The navigation mesh of a world (Recast builds it, Detour walks it) and the
// crowd that moves its agents. Obtain with world.system<NavMesh>().
//
// A NavMeshSurface in the scene asks for the mesh to be built from the scene's
// static solid colliders. In a scene loaded in the background the loader's
// thread has built it already (loaded_scene_mesh.hpp) and the surface hands it
// over as it becomes active; otherwise the build happens once, when an agent
// first needs the mesh or at the start of the next frame. Agents move in the
// animation phase of the frame, on scaled time.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/world.hpp"

namespace engine {

class NavMeshAgent;
namespace nav_detail {
struct Mesh;
}

struct NavBuildSettings {
  float cellSize = 0.3f;
  float cellHeight = 0.2f;
  float agentHeight = 2.0f;
  float agentRadius = 0.5f;
  float agentMaxClimb = 0.9f;
  float agentMaxSlope = 45.0f;  // degrees
  uint32_t layerMask = 0xffffffffu;
  bool operator==(const NavBuildSettings&) const = default;
};

class NavMesh : public System {
 public:
  static constexpr SystemOrder order = SystemOrder::kNav;
  explicit NavMesh(World& world);
  ~NavMesh() override;

  // Builds from triangles in world space; false (and an error logged) when
  // nothing walkable came out.
  bool build(const std::vector<vec3>& vertices, const std::vector<int>& indices, const NavBuildSettings& settings);
  // Builds from the static solid colliders of the scene.
  bool buildFromScene(const NavBuildSettings& settings);
  // A build from the scene before the next use.
  void requestBuild(const NavBuildSettings& settings);
  // Takes a mesh built elsewhere in place of any build asked for (null: the
  // build was tried and failed).
  void adopt(std::unique_ptr<nav_detail::Mesh> mesh);
  bool ready();
  void clear();

  // The built mesh's Detour tiles, polygons and vertices; all 0 while there is none.
  struct Size {
    int tiles = 0, polygons = 0, vertices = 0;
  };
  Size size() const;

  // The closest point on the mesh within `range` of p.
  bool samplePosition(vec3 p, vec3& onMesh, float range = 2.0f);
  // Length of the shortest path from a to b along the mesh; negative when there is none.
  float pathLength(vec3 a, vec3 b);

  void input(World&) override;
  void animate(World& world) override;
  void sceneCleared(World&) override;

 private:
  friend class NavMeshAgent;
  void addAgent(NavMeshAgent& a);
  void removeAgent(NavMeshAgent& a);
  bool place(NavMeshAgent& a);
  void unplace(NavMeshAgent& a);
  bool requestTarget(NavMeshAgent& a);

  World& world_;
  std::unique_ptr<nav_detail::Mesh> mesh_;
  std::vector<Ref<NavMeshAgent>> agents_;
  bool buildPending_ = false;
  NavBuildSettings pending_;
};

// A mesh built for a surface before its scene was in the world. Copies of the
// surface start without one.
struct PrebuiltNavMesh {
  PrebuiltNavMesh();
  PrebuiltNavMesh(const PrebuiltNavMesh&);
  PrebuiltNavMesh& operator=(const PrebuiltNavMesh&);
  ~PrebuiltNavMesh();
  bool built = false;  // a build was tried; mesh is null when it failed
  NavBuildSettings settings;
  std::unique_ptr<nav_detail::Mesh> mesh;
};

// Asks for the scene's navigation mesh to be built from its static geometry.
class NavMeshSurface : public Behaviour {
 public:
  float cellSize = 0.3f;
  float cellHeight = 0.2f;
  float agentHeight = 2.0f;
  float agentRadius = 0.5f;
  float agentMaxClimb = 0.9f;
  float agentMaxSlope = 45.0f;
  int layerMask = -1;

  NavBuildSettings settings() const;
  void onActivate() override;

 private:
  friend void prebuildNavMesh(const std::vector<std::unique_ptr<SceneObject>>& roots);
  PrebuiltNavMesh prebuilt_;
};

}  // namespace engine
