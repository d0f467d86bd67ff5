#pragma once
// Internal to engine/nav: the Detour objects of one built mesh.

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <vector>

#include "engine/core/math.hpp"
#include "engine/nav/nav_mesh.hpp"

namespace engine::nav_detail {

struct Mesh {
  ~Mesh();
  dtNavMesh* navMesh = nullptr;
  dtNavMeshQuery* query = nullptr;
  dtCrowd* crowd = nullptr;
  dtQueryFilter filter;
  int capacity = 0;
  float extents[3] = {2, 4, 2};
};

// Runs Recast over the triangles; null (with an error logged) on failure.
std::unique_ptr<Mesh> buildMesh(const std::vector<vec3>& vertices, const std::vector<int>& indices,
                                const NavBuildSettings& s);

}  // namespace engine::nav_detail
