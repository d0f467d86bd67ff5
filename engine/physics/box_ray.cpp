#include "engine/physics/box_ray.hpp"

#include <cmath>

namespace engine::physics_detail {

bool rayEntersBox(const btCollisionObject& box, const btVector3& from, const btVector3& to, btScalar& fraction,
                  btVector3& normal) {
  if (!isBox(box)) return false;
  const auto& shape = static_cast<const btBoxShape&>(*box.getCollisionShape());
  const btVector3 half = shape.getHalfExtentsWithMargin();
  const btTransform& pose = box.getWorldTransform();
  // In the box's own frame the faces are the slabs |x_i| <= half_i.
  const btVector3 a = pose.invXform(from);
  const btVector3 d = pose.getBasis().transpose() * (to - from);
  btScalar enter = 0, leave = 1;
  int face = -1;
  btScalar faceSign = 0;
  for (int i = 0; i < 3; ++i) {
    if (std::abs(d[i]) < btScalar(1e-12)) {
      if (std::abs(a[i]) > half[i]) return false;  // parallel to this slab and outside it
      continue;
    }
    btScalar t0 = (-half[i] - a[i]) / d[i];
    btScalar t1 = (half[i] - a[i]) / d[i];
    btScalar sign = -1;  // entering through the -half face
    if (t0 > t1) {
      std::swap(t0, t1);
      sign = 1;
    }
    if (t0 > enter) {
      enter = t0;
      face = i;
      faceSign = sign;
    }
    if (t1 < leave) leave = t1;
    if (enter > leave) return false;
  }
  if (face < 0) return false;  // starts inside (or on the surface, going in)
  btVector3 local(0, 0, 0);
  local[face] = faceSign;
  fraction = enter;
  normal = pose.getBasis() * local;
  return true;
}

}  // namespace engine::physics_detail
