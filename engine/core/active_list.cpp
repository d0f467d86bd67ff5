/*
 * Orders two scene objects by lifting the deeper one to the other's depth, then climbing both
 * until they share a parent, where sibling position decides.
 */
#include "engine/core/active_list.hpp"

#include <functional>

namespace engine {
namespace {
int depthOf(const SceneObject& o) {
  int d = 0;
  for (const SceneObject* p = o.parent(); p; p = p->parent()) ++d;
  return d;
}
}  // namespace

bool treeOrderBefore(const SceneObject& a, const SceneObject& b) {
  if (&a == &b) return false;
  const SceneObject* x = &a;
  const SceneObject* y = &b;
  int dx = depthOf(a), dy = depthOf(b);
  // An ancestor comes before its descendants.
  while (dx > dy) {
    x = x->parent();
    --dx;
  }
  while (dy > dx) {
    y = y->parent();
    --dy;
  }
  // Meeting here means one object is the other's ancestor, so the shallower comes first.
  if (x == y) return depthOf(a) < depthOf(b);
  while (x->parent() != y->parent()) {
    x = x->parent();
    y = y->parent();
  }
  if (!x->parent() && x->world() != y->world()) return std::less<const SceneObject*>()(x, y);
  return x->siblingIndex() < y->siblingIndex();
}

}  // namespace engine
