#pragma once
// Navigation meshes built for scenes loaded in the background, on the loader's
// thread: a scene whose trees hold an active NavMeshSurface gets its mesh from
// the static solid colliders of those trees before the scene replaces the
// current one, and the surface hands it to the world's NavMesh when it becomes
// active, so the scene's first frames build nothing.

#include <memory>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/scene_object.hpp"

namespace engine {

// The world-space triangles of the static solid colliders in detached trees (as
// the physics world would give them once the trees are in the world: active and
// enabled colliders, no trigger, no rigid body on the object or above it, a valid
// shape, a layer inside the mask; boxes, spheres and capsules as their bounds).
void staticTrianglesOf(const std::vector<std::unique_ptr<SceneObject>>& roots, uint32_t layerMask,
                       std::vector<vec3>& vertices, std::vector<int>& indices);

// Builds the mesh of the last active NavMeshSurface in the trees and gives it to
// that surface. Runs on the thread that owns the trees.
void prebuildNavMesh(const std::vector<std::unique_ptr<SceneObject>>& roots);

}  // namespace engine
