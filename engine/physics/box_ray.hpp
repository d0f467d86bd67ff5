#pragma once
// Internal to engine/physics: ray tests on box shapes by their faces.
//
// Bullet answers a ray against any convex shape with an iterative convex cast
// whose error grows with the shape's size: a ray onto a 3 km ground box comes
// back up to 0.3 m above its top, a different amount at every spot. Wheels
// standing on such a box ride on that noise, so the car shakes, hops and
// creeps. The ray tests therefore take boxes themselves, exactly, and leave
// every other shape to Bullet.

#include <btBulletDynamicsCommon.h>

namespace engine::physics_detail {

// Where the ray from `from` to `to` enters a box (any collision object whose
// shape is a btBoxShape, placed by its world transform): the fraction along the
// ray and the face's outward normal in world space. False when the box is
// another shape, when the ray misses it or ends before it, and when the ray
// starts inside it.
bool rayEntersBox(const btCollisionObject& box, const btVector3& from, const btVector3& to, btScalar& fraction,
                  btVector3& normal);

// True when `object`'s shape is a box, which rayEntersBox answers.
inline bool isBox(const btCollisionObject& object) {
  const btCollisionShape* s = object.getCollisionShape();
  return s && s->getShapeType() == BOX_SHAPE_PROXYTYPE;
}

}  // namespace engine::physics_detail
