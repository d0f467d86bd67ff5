#pragma once
// What a gun's shot looks like and where it goes, shared by the guns: the path
// of a shot along a ray (the nearest solid collider that is not part of the
// shooter's own vehicle), and its muzzle flash and tracer.

#include "engine/core/math.hpp"
#include "engine/core/scene_object.hpp"

namespace engine {
class World;
}

namespace kits {

struct ShotPath {
  engine::SceneObject* struck = nullptr;  // null for a miss
  engine::vec3 end{0};                    // the hit point, or the end of the range
};

// The body object of the vehicle `gun` is mounted on (its nearest Rigidbody
// above it), or `gun` itself.
const engine::SceneObject& vehicleOf(const engine::SceneObject& gun);

// A shot from `origin` along `direction` (unit): the nearest solid collider
// within `range` that is neither `own` nor part of it; triggers are passed.
ShotPath traceShot(engine::World& world, engine::vec3 origin, engine::vec3 direction, float range,
                   const engine::SceneObject& own);

// Shows the flash (playing a ParticleEffect on it, if any) and the tracer,
// turned as `rotation` and stretched along its z axis from `from` to `to`
// (a unit-long shape along z, centred); either may be null.
void showShot(engine::SceneObject* flash, engine::SceneObject* tracer, engine::vec3 from, engine::vec3 to,
              engine::quat rotation);
void hideShot(engine::SceneObject* flash, engine::SceneObject* tracer);

}  // namespace kits
