/*
 * Keeps a tree of named nodes whose world transform is computed when asked for. The transform
 * setters write local values and call markDirty(); the matrix is rebuilt at the next
 * localToWorld(), parents first. World-space setters turn their argument into the parent's space
 * and then use the local ones. A change of activity, parent or components is passed to the world
 * when the object is in one and is not a prototype, and the world runs the hooks.
 */
#include "engine/core/scene_object.hpp"

#include <algorithm>
#include <atomic>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"

namespace engine {
namespace {
// Every recomputed pose gets a fresh number, so poseVersion() changes exactly
// when a pose may have moved.
uint64_t nextPoseVersion() {
  // One counter serves all objects and the first number given out is 1, so the 0 of a new object's
  // poseVersion_ never stands for a computed pose.
  static uint64_t counter = 0;
  return ++counter;
}
}  // namespace

SceneObject::SceneObject(std::string objectName) : name(std::move(objectName)) {}

SceneObject::~SceneObject() {
  // Components go first, last added first, while this object is still whole;
  // then the children.
  while (!components_.empty()) components_.pop_back();
  while (!children_.empty()) children_.pop_back();
}

// ---- activity

void SceneObject::setActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  // The world runs the behaviours' hooks along with the flags. A prototype or an object outside a
  // world gets the flags alone.
  if (world_ && !prototype_)
    world_->objectActivityChanged(*this);
  else
    refreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

// Updates the flags of the whole subtree without calling any hook, so it must not be used for live
// objects of a world: applyActive() would then see no change and skip their hooks.
void SceneObject::refreshActive(bool parentActive) {
  activeInHierarchy_ = parentActive && activeSelf_;
  for (auto& c : children_) c->refreshActive(activeInHierarchy_);
}

// ---- hierarchy

SceneObject* SceneObject::root() {
  SceneObject* o = this;
  while (o->parent_) o = o->parent_;
  return o;
}

SceneObject* SceneObject::find(std::string_view path) const {
  const SceneObject* o = this;
  // For "Body/Wheel" the first round takes "Body" and leaves "Wheel", the second leaves nothing
  // and ends the loop. An empty path returns this object itself. The first child of a matching
  // name is taken at each level, with no return to a later namesake if the rest of the path is not
  // under it.
  while (!path.empty() && o) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    const SceneObject* next = nullptr;
    for (auto& c : o->children_)
      if (c->name == part) {
        next = c.get();
        break;
      }
    o = next;
  }
  return const_cast<SceneObject*>(o);
}

// Looks at ancestors of any depth; an object is not a child of itself.
bool SceneObject::isChildOf(const SceneObject& ancestor) const {
  for (const SceneObject* o = parent_; o; o = o->parent_)
    if (o == &ancestor) return true;
  return false;
}

// A linear search. 0 is also the answer for an object found in no list, such as one outside a
// world.
size_t SceneObject::siblingIndex() const {
  if (!parent_) {
    if (!world_) return 0;
    auto& roots = world_->roots_;
    for (size_t i = 0; i < roots.size(); ++i)
      if (roots[i].get() == this) return i;
    return 0;
  }
  for (size_t i = 0; i < parent_->children_.size(); ++i)
    if (parent_->children_[i].get() == this) return i;
  return 0;
}

std::string SceneObject::path() const {
  std::string p = name;
  for (const SceneObject* o = parent_; o; o = o->parent_) p = o->name + "/" + p;
  return p;
}

void SceneObject::setParent(SceneObject* newParent, bool keepWorldPose) {
  if (newParent == parent_) return;
  // A cycle would cut the subtree off from the roots and make every walk up parent_ endless.
  if (newParent == this || (newParent && newParent->isChildOf(*this))) {
    log::error("setParent: '" + path() + "' cannot be moved under its own descendant");
    return;
  }
  World* w = world_ ? world_ : (newParent ? newParent->world_ : nullptr);
  if (!w && !parent_) {
    log::error("setParent: '" + name + "' is not in a scene");
    return;
  }
  // Both are read before parent_ changes, since they are worked out from the current chain of
  // parents.
  vec3 p = position();
  quat r = rotation();

  std::vector<std::unique_ptr<SceneObject>>& from = parent_ ? parent_->children_ : world_->roots_;
  auto it = std::find_if(from.begin(), from.end(), [&](auto& c) { return c.get() == this; });
  // Ownership is taken out of the slot first; erasing a slot that still owned this object would
  // delete it in the middle of the call.
  std::unique_ptr<SceneObject> self = std::move(*it);
  from.erase(it);
  parent_ = newParent;
  (newParent ? newParent->children_ : w->roots_).push_back(std::move(self));

  if (keepWorldPose) {
    // With an unrotated, unscaled parent at (10,0,0), a world position of (12,0,0) becomes the
    // local (2,0,0). localScale_ is not adjusted, so the world scale follows the new parent.
    localPosition_ = parent_ ? vec3(glm::inverse(parent_->localToWorld()) * vec4(p, 1)) : p;
    localRotation_ = parent_ ? glm::inverse(parent_->rotation()) * r : r;
  }
  markDirty();
  // The new parent may differ in activity from the old one, which can switch this whole subtree on
  // or off.
  if (world_ && !prototype_) world_->objectActivityChanged(*this);
}

void SceneObject::setWorldRecursive(World* w, bool prototype) {
  world_ = w;
  prototype_ = prototype;
  for (auto& c : children_) c->setWorldRecursive(w, prototype);
}

// ---- transform

void SceneObject::markDirty() {
  // This holds because localToWorld() cleans the parents before the object itself, so a clean
  // object has no dirty ancestor. Code that sets parent_ directly must call markDirty() too.
  if (dirty_) return;  // a dirty object's descendants are dirty already
  dirty_ = true;
  for (auto& c : children_) c->markDirty();
}

void SceneObject::setLocalPosition(vec3 p) {
  localPosition_ = p;
  markDirty();
}

void SceneObject::setLocalRotation(quat r) {
  // Repeated products, as in rotate(), drift away from unit length; normalising here stops the
  // error from building up.
  localRotation_ = glm::normalize(r);
  markDirty();
}

void SceneObject::setLocalScale(vec3 s) {
  localScale_ = s;
  markDirty();
}

const mat4& SceneObject::localToWorld() const {
  if (dirty_) {
    // Scale applies first, then rotation, then translation: with scale 2 and position (5,0,0), the
    // local point (1,0,0) lands on (7,0,0).
    mat4 local = glm::translate(mat4(1), localPosition_) * glm::mat4_cast(localRotation_) *
                 glm::scale(mat4(1), localScale_);
    localToWorld_ = parent_ ? parent_->localToWorld() * local : local;
    dirty_ = false;
    poseVersion_ = nextPoseVersion();
  }
  return localToWorld_;
}

uint64_t SceneObject::poseVersion() const {
  // Brings a dirty pose up to date first, so a pending change shows in the number returned.
  localToWorld();
  return poseVersion_;
}

mat4 SceneObject::worldToLocal() const { return glm::inverse(localToWorld()); }

vec3 SceneObject::position() const { return vec3(localToWorld()[3]); }

// Multiplies the local rotations up to the root instead of taking the rotation out of the matrix,
// so scale cannot distort it.
quat SceneObject::rotation() const {
  quat r = localRotation_;
  for (const SceneObject* o = parent_; o; o = o->parent_) r = o->localRotation_ * r;
  return r;
}

// Multiplies the scales axis by axis and ignores rotations in between, so it is inexact for a
// rotated child of an unevenly scaled parent.
vec3 SceneObject::lossyScale() const {
  vec3 s = localScale_;
  for (const SceneObject* o = parent_; o; o = o->parent_) s *= o->localScale_;
  return s;
}

// Needs an invertible parent matrix, so no ancestor may have a scale of 0 on an axis.
void SceneObject::setPosition(vec3 p) {
  setLocalPosition(parent_ ? vec3(glm::inverse(parent_->localToWorld()) * vec4(p, 1)) : p);
}

void SceneObject::setRotation(quat r) { setLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * r : r); }

void SceneObject::setPositionAndRotation(vec3 p, quat r) {
  setPosition(p);
  setRotation(r);
}

vec3 SceneObject::transformPoint(vec3 local) const { return vec3(localToWorld() * vec4(local, 1)); }

vec3 SceneObject::inverseTransformPoint(vec3 world) const { return vec3(worldToLocal() * vec4(world, 1)); }

void SceneObject::translate(vec3 delta, bool worldSpace) {
  setPosition(position() + (worldSpace ? delta : rotation() * delta));
}

void SceneObject::rotate(vec3 eulerDegrees, bool worldSpace) {
  quat q = fromEuler(eulerDegrees);
  // Multiplying on the left turns about the world axes, on the right about the object's own.
  if (worldSpace)
    setRotation(q * rotation());
  else
    setLocalRotation(localRotation_ * q);
}

// Swings the offset from the point, then turns the object by the same angle: half a turn about the
// up axis through the origin takes (2,0,0) to (-2,0,0). The axis must not have zero length.
void SceneObject::rotateAround(vec3 point, vec3 axis, float degrees) {
  quat q = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
  setPosition(point + q * (position() - point));
  setRotation(q * rotation());
}

void SceneObject::lookAt(vec3 target, vec3 up) {
  vec3 d = target - position();
  // A target at the object's own position gives no direction, so the rotation is kept.
  if (glm::length(d) > 1e-6f) setRotation(lookRotation(d, up));
}

// ---- components

Component& SceneObject::addComponent(std::unique_ptr<Component> component) {
  Component& c = *component;
  // Set before the world is told, because componentAdded() may run onCreate at once, and that hook
  // may ask for its object.
  c.owner_ = this;
  components_.push_back(std::move(component));
  if (world_ && !prototype_) world_->componentAdded(*this, c);
  return c;
}

}  // namespace engine
