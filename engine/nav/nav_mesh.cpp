/*
 * Owns the navigation mesh and the Detour crowd that walks on it. An activated surface either
 * hands over a mesh built by the loader or requests a build, which the next input phase or the
 * first ready() call carries out from the physics world's static triangles. Each animate brings
 * the agents' slots, parameters and targets up to date, advances the crowd once and writes the
 * results back to the objects. An agent's index_ means something only in the current crowd, so
 * agents are unplaced before a build, an adopted mesh, clear() or a larger crowd replaces it.
 */
#include "engine/nav/nav_mesh.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/log.hpp"
#include "engine/data/registry.hpp"
#include "engine/nav/nav_agent.hpp"
#include "engine/nav/recast_build.hpp"
#include "engine/physics/physics_world.hpp"

namespace engine {

using nav_detail::Mesh;

namespace {
constexpr int kCrowdStart = 64;

dtCrowdAgentParams paramsOf(const NavMeshAgent& a) {
  dtCrowdAgentParams p{};
  p.radius = a.radius;
  p.height = a.height;
  p.maxAcceleration = std::max(0.0f, a.acceleration);
  p.maxSpeed = std::max(0.0f, a.speed);
  // Both ranges grow with the agent: the default radius of 0.5 gives a query range of 6 and an
  // optimisation range of 15.
  p.collisionQueryRange = a.radius * 12;
  p.pathOptimizationRange = a.radius * 30;
  p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                  DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
  p.obstacleAvoidanceType = 3;
  p.separationWeight = 2;
  return p;
}
}  // namespace

NavMesh::NavMesh(World& world) : world_(world) {}
NavMesh::~NavMesh() {
  // Agents can outlive this system, and their destructor calls back through nav_ unless it is
  // null.
  for (auto& a : agents_)
    if (a) a->nav_ = nullptr;
}

bool NavMesh::build(const std::vector<vec3>& vertices, const std::vector<int>& indices, const NavBuildSettings& s) {
  // Has to run while the old mesh is still there, since unplace removes the agent from its crowd.
  // animate places the agents again from their objects' positions.
  for (auto& a : agents_)
    if (a) unplace(*a);
  mesh_ = nav_detail::buildMesh(vertices, indices, s);
  // Cleared even when the build fails, so a failed build is not repeated every frame.
  buildPending_ = false;
  if (!mesh_) return false;
  return true;
}

void NavMesh::adopt(std::unique_ptr<Mesh> mesh) {
  for (auto& a : agents_)
    if (a) unplace(*a);
  mesh_ = std::move(mesh);
  // A request left pending would replace the adopted mesh at the next input phase.
  buildPending_ = false;
}

bool NavMesh::buildFromScene(const NavBuildSettings& s) {
  std::vector<vec3> v;
  std::vector<int> i;
  physicsOf(world_).staticTriangles(v, i, s.layerMask);
  return build(v, i, s);
}

void NavMesh::requestBuild(const NavBuildSettings& s) {
  // Only the latest settings are kept, so several requests before the next build cost a single
  // one.
  buildPending_ = true;
  pending_ = s;
}

bool NavMesh::ready() {
  // Queries made before the input phase run the pending build on the spot and so never see an
  // outdated mesh.
  if (buildPending_) buildFromScene(pending_);
  return mesh_ != nullptr;
}

NavMesh::Size NavMesh::size() const {
  Size size;
  if (!mesh_) return size;
  const dtNavMesh& mesh = *mesh_->navMesh;
  for (int i = 0; i < mesh.getMaxTiles(); ++i) {
    const dtMeshTile* tile = mesh.getTile(i);
    // Detour keeps a fixed array of tile slots, and an unused one has no header.
    if (!tile || !tile->header) continue;
    ++size.tiles;
    size.polygons += tile->header->polyCount;
    size.vertices += tile->header->vertCount;
  }
  return size;
}

void NavMesh::clear() {
  for (auto& a : agents_)
    if (a) unplace(*a);
  mesh_.reset();
}

bool NavMesh::samplePosition(vec3 p, vec3& onMesh, float range) {
  if (!ready()) return false;
  const float ext[3] = {range, range, range};
  dtPolyRef ref = 0;
  float nearest[3];
  if (dtStatusFailed(mesh_->query->findNearestPoly(&p.x, ext, &mesh_->filter, &ref, nearest)) || !ref) return false;
  onMesh = vec3(nearest[0], nearest[1], nearest[2]);
  // The search covers a cube, whose corners lie beyond the range: with range 2, an offset of (1.5,
  // 1.5, 1.5) is about 2.6 away and is refused. onMesh is already written by then, so it counts
  // only when the result is true.
  return glm::length(onMesh - p) <= range;
}

float NavMesh::pathLength(vec3 a, vec3 b) {
  if (!ready()) return -1;
  dtPolyRef ra = 0, rb = 0;
  float na[3], nb[3];
  mesh_->query->findNearestPoly(&a.x, mesh_->extents, &mesh_->filter, &ra, na);
  mesh_->query->findNearestPoly(&b.x, mesh_->extents, &mesh_->filter, &rb, nb);
  if (!ra || !rb) return -1;
  dtPolyRef path[256];
  int n = 0;
  mesh_->query->findPath(ra, rb, na, nb, &mesh_->filter, path, &n, 256);
  // For a goal it cannot reach, Detour returns a path to the closest polygon it found, so only a
  // path ending in the goal's polygon counts. One cut off at 256 polygons also gives -1.
  if (n == 0 || path[n - 1] != rb) return -1;
  float pts[256 * 3];
  int np = 0;
  mesh_->query->findStraightPath(na, nb, path, n, pts, nullptr, nullptr, &np, 256);
  float len = 0;
  // The points are packed as x, y, z triples; corners (0, 0, 0) and (3, 0, 4) add 5.
  for (int i = 1; i < np; ++i) len += dtVdist(&pts[(i - 1) * 3], &pts[i * 3]);
  return len;
}

void NavMesh::input(World&) {
  if (buildPending_) buildFromScene(pending_);
}

void NavMesh::sceneCleared(World&) {
  agents_.clear();
  mesh_.reset();
  buildPending_ = false;
}

void NavMesh::addAgent(NavMeshAgent& a) {
  a.nav_ = this;
  agents_.emplace_back(a);
}

void NavMesh::removeAgent(NavMeshAgent& a) {
  unplace(a);
  // Also sweeps out references whose agent is gone.
  std::erase_if(agents_, [&](const Ref<NavMeshAgent>& r) { return !r || r.get() == &a; });
}

bool NavMesh::place(NavMeshAgent& a) {
  if (a.index_ >= 0) return true;
  if (!ready()) return false;
  Mesh& m = *mesh_;
  // The agent being placed is normally in agents_ already, so a capacity of 64 is outgrown when
  // the 64th registers, and the new crowd gets 128. The other agents lose their slots and targets
  // here and regain them as animate reaches them.
  if (!m.crowd || m.capacity <= static_cast<int>(agents_.size())) {
    // Grow the crowd: a new one with room to spare, agents placed again.
    for (auto& other : agents_)
      if (other) unplace(*other);
    dtFreeCrowd(m.crowd);
    m.capacity = std::max(kCrowdStart, static_cast<int>(agents_.size()) * 2);
    m.crowd = dtAllocCrowd();
    m.crowd->init(m.capacity, 2.0f, m.navMesh);
    // paramsOf leaves the query filter type at 0, so the agents placed here use this filter.
    m.crowd->getEditableFilter(0)->setIncludeFlags(1);
  }
  vec3 p = a.object().position();
  dtPolyRef ref = 0;
  float nearest[3];
  m.query->findNearestPoly(&p.x, m.extents, &m.filter, &ref, nearest);
  // Off the mesh the agent keeps index_ at -1, and animate tries again next frame.
  if (!ref) return false;
  dtCrowdAgentParams params = paramsOf(a);
  a.index_ = m.crowd->addAgent(nearest, &params);
  if (a.index_ < 0) return false;
  a.appliedSpeed_ = a.speed;
  a.appliedAcceleration_ = a.acceleration;
  a.targetSent_ = false;
  return true;
}

void NavMesh::unplace(NavMeshAgent& a) {
  if (a.index_ >= 0 && mesh_ && mesh_->crowd) mesh_->crowd->removeAgent(a.index_);
  a.index_ = -1;
  a.targetSent_ = false;
}

bool NavMesh::requestTarget(NavMeshAgent& a) {
  if (a.index_ < 0) return false;
  Mesh& m = *mesh_;
  dtPolyRef ref = 0;
  float nearest[3];
  m.query->findNearestPoly(&a.destination_.x, m.extents, &m.filter, &ref, nearest);
  if (!ref) return false;
  // This only files the request; the crowd works out the path during its later updates.
  a.targetSent_ = m.crowd->requestMoveTarget(a.index_, ref, nearest);
  return a.targetSent_;
}

void NavMesh::animate(World& world) {
  if (agents_.empty() || !ready()) return;
  Mesh& m = *mesh_;
  for (size_t i = 0; i < agents_.size(); ++i) {
    NavMeshAgent* a = agents_[i].get();
    if (!a) continue;
    // A pose version other than the one stored after the last write-back means something else
    // moved the object, so the agent restarts from there.
    if (a->index_ >= 0 && a->object().poseVersion() != a->pose_) a->warp(a->object().position());
    if (!place(*a)) continue;
    // Only speed and acceleration are watched; a new radius or height travels along with the next
    // such update or placement.
    if (a->speed != a->appliedSpeed_ || a->acceleration != a->appliedAcceleration_) {
      dtCrowdAgentParams params = paramsOf(*a);
      m.crowd->updateAgentParameters(a->index_, &params);
      a->appliedSpeed_ = a->speed;
      a->appliedAcceleration_ = a->acceleration;
    }
    const dtCrowdAgent* ca = m.crowd->getAgent(a->index_);
    // Remaining distance along the corners the crowd steers by.
    float remaining = INFINITY;
    if (a->hasDestination_) {
      // The crowd knows just the next few corners. If the last one is the path's end, the sum of
      // the legs is the remaining length; otherwise the straight line stands in, which can be
      // shorter than the route.
      if (ca->ncorners > 0 && (ca->cornerFlags[ca->ncorners - 1] & DT_STRAIGHTPATH_END)) {
        remaining = dtVdist(ca->npos, &ca->cornerVerts[0]);
        for (int k = 1; k < ca->ncorners; ++k) remaining += dtVdist(&ca->cornerVerts[(k - 1) * 3], &ca->cornerVerts[k * 3]);
      } else {
        remaining = glm::length(a->destination_ - vec3(ca->npos[0], ca->npos[1], ca->npos[2]));
      }
    }
    a->remaining_ = remaining;
    // With a stopping distance, braking starts early enough to end there.
    const float v = dtVlen(ca->vel);
    // Braking distance is v² / 2a: at speed 3.5 and acceleration 8 it is about 0.77, so a stopping
    // distance of 2 begins to brake at about 2.77.
    const float brake = a->stoppingDistance > 0 && a->acceleration > 0 ? v * v / (2 * a->acceleration) : 0;
    // The floor of 0.01 lets an agent with no stopping distance arrive at all.
    const bool arrived = a->hasDestination_ && remaining <= std::max(a->stoppingDistance + brake, 0.01f);
    const bool hold = a->stopped_ || arrived || !a->hasDestination_;
    // The target is withdrawn once and the destination kept, so an agent that resumes, or is
    // pushed out of reach, has it sent again below.
    if (hold && a->targetSent_) {
      m.crowd->resetMoveTarget(a->index_);
      a->targetSent_ = false;
    } else if (!hold && !a->targetSent_) {
      requestTarget(*a);
    }
  }
  // Runs once, after the loop above has settled the slots and targets, and before positions are
  // read back.
  m.crowd->update(world.time.deltaTime, nullptr);
  for (auto& r : agents_) {
    NavMeshAgent* a = r.get();
    if (!a || a->index_ < 0) continue;
    const dtCrowdAgent* ca = m.crowd->getAgent(a->index_);
    a->velocity_ = vec3(ca->vel[0], ca->vel[1], ca->vel[2]);
    SceneObject& o = a->object();
    o.setPosition(vec3(ca->npos[0], ca->npos[1], ca->npos[2]));
    // Dropping the vertical part keeps the object upright on slopes.
    const vec3 flat(a->velocity_.x, 0, a->velocity_.z);
    // Below this speed the direction is mostly jitter, so the heading stays. At 120 degrees per
    // second, a 0.1 second frame allows a turn of 12 degrees.
    if (a->updateRotation && glm::length(flat) > 0.05f)
      o.setRotation(rotateTowards(o.rotation(), lookRotation(flat), a->angularSpeed * world.time.deltaTime));
    // Read after both the position and the rotation are set, or the agent's own movement would
    // look like a move by hand next frame.
    a->pose_ = o.poseVersion();
  }
}

// ---- surface

NavBuildSettings NavMeshSurface::settings() const {
  NavBuildSettings s;
  s.cellSize = cellSize;
  s.cellHeight = cellHeight;
  s.agentHeight = agentHeight;
  s.agentRadius = agentRadius;
  s.agentMaxClimb = agentMaxClimb;
  s.agentMaxSlope = agentMaxSlope;
  s.layerMask = static_cast<uint32_t>(layerMask);
  return s;
}

PrebuiltNavMesh::PrebuiltNavMesh() = default;
// A copy takes nothing over: the mesh has a single owner, and a copied surface has to get its own.
PrebuiltNavMesh::PrebuiltNavMesh(const PrebuiltNavMesh&) {}
// Empties the target whatever the source holds; onActivate relies on this to discard a leftover
// mesh.
PrebuiltNavMesh& PrebuiltNavMesh::operator=(const PrebuiltNavMesh&) {
  built = false;
  mesh.reset();
  return *this;
}
PrebuiltNavMesh::~PrebuiltNavMesh() = default;

void NavMeshSurface::onActivate() {
  NavMesh& nav = world().system<NavMesh>();
  // A mesh the loader built serves only the settings it was built with, once.
  if (prebuilt_.built && prebuilt_.settings == settings())
    nav.adopt(std::move(prebuilt_.mesh));
  else
    nav.requestBuild(settings());
  // A later activation finds nothing stored and requests a build from the world as it is then.
  prebuilt_ = PrebuiltNavMesh();
}

}  // namespace engine

using namespace engine;

ENGINE_REGISTER(NavMeshSurface, Behaviour, "NavMeshSurface") {
  type.field("cellSize", &NavMeshSurface::cellSize)
      .field("cellHeight", &NavMeshSurface::cellHeight)
      .field("agentHeight", &NavMeshSurface::agentHeight)
      .field("agentRadius", &NavMeshSurface::agentRadius)
      .field("agentMaxClimb", &NavMeshSurface::agentMaxClimb)
      .field("agentMaxSlope", &NavMeshSurface::agentMaxSlope)
      .field("layerMask", &NavMeshSurface::layerMask);
}
