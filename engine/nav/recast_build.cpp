// The Recast pipeline: rasterise, filter, regions, contours, polygons, one
// Detour tile.

#include "engine/nav/recast_build.hpp"

#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <cmath>
#include <memory>

#include "engine/core/log.hpp"

namespace engine::nav_detail {

// The crowd and the query keep pointers into the navigation mesh, so they go first and the mesh
// last. Detour's free functions accept null, so a mesh that never got a crowd, or whose build
// stopped halfway, is destroyed the same way.
Mesh::~Mesh() {
  dtFreeCrowd(crowd);
  dtFreeNavMeshQuery(query);
  dtFreeNavMesh(navMesh);
}

namespace {
// Frees a Recast object on every return path of buildMesh. Free runs on whatever p holds, so a
// copy of an Owned would free the object twice.
template <class T, void (*Free)(T*)>
struct Owned {
  T* p;
  ~Owned() { Free(p); }
};
}  // namespace

// Each Recast stage reads the result of the one before, so the order is fixed; any failure logs
// and returns null, and the Owned holders release the intermediate stages.
std::unique_ptr<Mesh> buildMesh(const std::vector<vec3>& vertices, const std::vector<int>& indices,
                                const NavBuildSettings& s) {
  auto fail = [](const char* what) {
    log::error(std::string("navigation mesh: ") + what);
    return std::unique_ptr<Mesh>();
  };
  if (vertices.empty() || indices.size() < 3) return fail("the scene has no static geometry to build from");
  // Written as a negated test so that NaN is refused too. A radius of 0 passes and simply means no
  // erosion.
  if (!(s.cellSize > 0 && s.cellHeight > 0 && s.agentHeight > 0 && s.agentRadius >= 0))
    return fail("cell sizes and agent height must be above 0");
  // Hands the vertices to Recast as a flat float array, which relies on vec3 being exactly three
  // packed floats.
  const float* verts = &vertices[0].x;
  const int nv = static_cast<int>(vertices.size());
  const int nt = static_cast<int>(indices.size() / 3);

  rcConfig cfg{};
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.agentMaxSlope;
  // Recast counts these in cells. Height and radius round up and climb rounds down, so the mesh
  // never promises more than the agent can do: the defaults give ceil(2.0 / 0.2) = 10, floor(0.9 /
  // 0.2) = 4 and ceil(0.5 / 0.3) = 2.
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
  cfg.maxEdgeLen = static_cast<int>(12 / cfg.cs);
  cfg.maxSimplificationError = 1.3f;
  // Areas in cells: isolated regions under 64 cells are dropped, and those under 400 are merged
  // into a neighbour where possible.
  cfg.minRegionArea = 8 * 8;
  cfg.mergeRegionArea = 20 * 20;
  cfg.maxVertsPerPoly = 6;
  cfg.detailSampleDist = cfg.cs * 6;
  cfg.detailSampleMaxError = cfg.ch;
  rcCalcBounds(verts, nv, cfg.bmin, cfg.bmax);
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

  rcContext ctx(false);
  Owned<rcHeightfield, rcFreeHeightField> hf{rcAllocHeightfield()};
  if (!rcCreateHeightfield(&ctx, *hf.p, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
    return fail("out of memory for the height field");
  // Zero is Recast's unwalkable area. The next call marks only triangles within the slope limit;
  // steeper ones are still rasterised, so they block as obstacles.
  std::vector<unsigned char> areas(nt, 0);
  rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts, nv, indices.data(), nt, areas.data());
  if (!rcRasterizeTriangles(&ctx, verts, nv, indices.data(), areas.data(), nt, *hf.p, cfg.walkableClimb))
    return fail("rasterising failed");
  // This filter can make spans walkable again, so it runs before the ledge and headroom filters,
  // which then have the last word.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *hf.p);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf.p);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *hf.p);

  Owned<rcCompactHeightfield, rcFreeCompactHeightfield> chf{rcAllocCompactHeightfield()};
  if (!rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf.p, *chf.p))
    return fail("compacting failed");
  // Pulls the walkable area in by the agent's radius, so that an agent's centre can follow the
  // mesh edge without its body entering a wall. It must come before the regions are cut.
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf.p)) return fail("eroding failed");
  if (!rcBuildDistanceField(&ctx, *chf.p)) return fail("distance field failed");
  if (!rcBuildRegions(&ctx, *chf.p, 0, cfg.minRegionArea, cfg.mergeRegionArea)) return fail("regions failed");
  Owned<rcContourSet, rcFreeContourSet> cset{rcAllocContourSet()};
  if (!rcBuildContours(&ctx, *chf.p, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset.p))
    return fail("contours failed");
  Owned<rcPolyMesh, rcFreePolyMesh> pmesh{rcAllocPolyMesh()};
  if (!rcBuildPolyMesh(&ctx, *cset.p, cfg.maxVertsPerPoly, *pmesh.p)) return fail("polygons failed");
  Owned<rcPolyMeshDetail, rcFreePolyMeshDetail> dmesh{rcAllocPolyMeshDetail()};
  if (!rcBuildPolyMeshDetail(&ctx, *pmesh.p, *chf.p, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh.p))
    return fail("detail mesh failed");
  if (pmesh.p->npolys == 0) return fail("nothing walkable was found");
  // Flag 1 is what the query filter below includes; a polygon with flag 0 would be invisible to
  // every search through it.
  for (int i = 0; i < pmesh.p->npolys; ++i) pmesh.p->flags[i] = pmesh.p->areas[i] == RC_WALKABLE_AREA ? 1 : 0;

  dtNavMeshCreateParams params{};
  params.verts = pmesh.p->verts;
  params.vertCount = pmesh.p->nverts;
  params.polys = pmesh.p->polys;
  params.polyAreas = pmesh.p->areas;
  params.polyFlags = pmesh.p->flags;
  params.polyCount = pmesh.p->npolys;
  params.nvp = pmesh.p->nvp;
  params.detailMeshes = dmesh.p->meshes;
  params.detailVerts = dmesh.p->verts;
  params.detailVertsCount = dmesh.p->nverts;
  params.detailTris = dmesh.p->tris;
  params.detailTriCount = dmesh.p->ntris;
  // Detour takes the agent's sizes in world units, unlike the cell counts in cfg.
  params.walkableHeight = s.agentHeight;
  params.walkableRadius = s.agentRadius;
  params.walkableClimb = s.agentMaxClimb;
  rcVcopy(params.bmin, pmesh.p->bmin);
  rcVcopy(params.bmax, pmesh.p->bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;
  unsigned char* data = nullptr;
  int size = 0;
  if (!dtCreateNavMeshData(&params, &data, &size)) return fail("too many vertices for one tile; use a larger cell size");

  auto mesh = std::make_unique<Mesh>();
  mesh->navMesh = dtAllocNavMesh();
  // With DT_TILE_FREE_DATA the navigation mesh owns data once init succeeds; after a failure it is
  // still ours to free.
  if (dtStatusFailed(mesh->navMesh->init(data, size, DT_TILE_FREE_DATA))) {
    dtFree(data);
    return fail("Detour refused the mesh");
  }
  mesh->query = dtAllocNavMeshQuery();
  mesh->query->init(mesh->navMesh, 4096);
  mesh->filter.setIncludeFlags(1);
  mesh->filter.setExcludeFlags(0);
  // Half-sizes of the box searched for the nearest polygon, growing with the agent: radius 0.5
  // gives 2, radius 1 gives 4.
  mesh->extents[0] = mesh->extents[2] = std::max(2.0f, s.agentRadius * 4);
  mesh->extents[1] = std::max(4.0f, s.agentHeight * 2);
  return mesh;
}

}  // namespace engine::nav_detail
