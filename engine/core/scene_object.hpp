/*
 * Declares the scene tree's node and defines its component searches. Ownership runs down through
 * children_ and components_, while parent_ and world_ are plain pointers back up. The local
 * position, rotation and scale are what is stored; the world matrix is derived from them on demand
 * and cached in mutable fields, so const getters can refresh it. The component templates test with
 * dynamic_cast, so they accept a base class or an interface as well as a concrete type.
 */
#pragma once
// A scene object: a named node with tag, layer, own active flag, ordered
// children, a transform and attached components. Objects are owned by their
// parent (or by the world when they are roots) and are reached elsewhere
// through Ref<SceneObject>.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"

namespace engine {

class World;

class SceneObject : public Trackable {
 public:
  explicit SceneObject(std::string name = "Object");
  ~SceneObject() override;
  // Children and components point back at this object by address, so it can be neither copied nor
  // moved.
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;

  // Names need not be unique among siblings. One that contains "/" cannot be reached by find(),
  // which splits its path there.
  std::string name;
  std::string tag = "Untagged";
  int layer = 0;

  // ---- activity
  bool activeSelf() const { return activeSelf_; }
  // A stored result, not worked out on the call: it holds when this object and all its ancestors
  // are active, as last applied by the world or refreshActive().
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void setActive(bool active);
  bool compareTag(std::string_view t) const { return tag == t; }

  // ---- hierarchy
  SceneObject* parent() const { return parent_; }
  SceneObject* root();
  size_t childCount() const { return children_.size(); }
  // Null for an index past the end.
  SceneObject* child(size_t index) const { return index < children_.size() ? children_[index].get() : nullptr; }
  const std::vector<std::unique_ptr<SceneObject>>& children() const { return children_; }
  // A descendant by names joined with "/", e.g. "Body/Wheel".
  SceneObject* find(std::string_view path) const;
  // Moves this object under `parent` (null: a scene root). Keeps the world pose unless told not to.
  void setParent(SceneObject* parent, bool keepWorldPose = true);
  size_t siblingIndex() const;
  bool isChildOf(const SceneObject& ancestor) const;
  // Names from the scene root down, joined with "/".
  std::string path() const;
  // Null until the object is adopted by a world.
  World* world() const { return world_; }

  // ---- transform (local)
  vec3 localPosition() const { return localPosition_; }
  quat localRotation() const { return localRotation_; }
  vec3 localScale() const { return localScale_; }
  // Worked out from the quaternion, so the angles may differ from those that were set while
  // meaning the same rotation.
  vec3 localEulerAngles() const { return toEuler(localRotation_); }
  void setLocalPosition(vec3 p);
  void setLocalRotation(quat r);
  void setLocalEulerAngles(vec3 degrees) { setLocalRotation(fromEuler(degrees)); }
  void setLocalScale(vec3 s);

  // ---- transform (world)
  vec3 position() const;
  quat rotation() const;
  vec3 eulerAngles() const { return toEuler(rotation()); }
  vec3 lossyScale() const;
  void setPosition(vec3 p);
  void setRotation(quat r);
  void setEulerAngles(vec3 degrees) { setRotation(fromEuler(degrees)); }
  void setPositionAndRotation(vec3 p, quat r);
  // The reference is to the cached matrix, whose contents change when the pose is next recomputed;
  // copy it to keep an old pose.
  const mat4& localToWorld() const;
  mat4 worldToLocal() const;

  vec3 forward() const { return rotation() * kForward; }
  vec3 right() const { return rotation() * kRight; }
  vec3 up() const { return rotation() * kUp; }
  vec3 transformPoint(vec3 local) const;
  vec3 inverseTransformPoint(vec3 world) const;
  // Turns only: unlike transformPoint(), it applies neither position nor scale, so lengths are
  // kept.
  vec3 transformDirection(vec3 local) const { return rotation() * local; }
  vec3 inverseTransformDirection(vec3 world) const { return glm::inverse(rotation()) * world; }
  void translate(vec3 delta, bool worldSpace = false);
  void rotate(vec3 eulerDegrees, bool worldSpace = false);
  void rotateAround(vec3 point, vec3 axis, float degrees);
  void lookAt(vec3 target, vec3 up = kUp);
  // Bumped whenever this object's world pose may have changed.
  uint64_t poseVersion() const;

  // ---- components
  template <class T, class... Args>
  T& add(Args&&... args);
  Component& addComponent(std::unique_ptr<Component> component);
  template <class T>
  T* get() const;
  template <class T>
  std::vector<T*> getAll() const;
  template <class T>
  T* getInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> getAllInChildren(bool includeInactive = false) const;
  template <class T>
  T* getInParent() const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  bool isPrototype() const { return prototype_; }

 private:
  // The world links trees, applies activity and removes objects by writing the private fields
  // directly, and so has to keep their rules itself.
  friend class World;
  friend class Behaviour;
  friend struct ObjectBuilder;

  void markDirty();
  void refreshActive(bool parentActive);
  void setWorldRecursive(World* world, bool prototype);

  World* world_ = nullptr;
  // Must agree with the list that owns this object: the parent's children_, or the world's roots
  // when null.
  SceneObject* parent_ = nullptr;
  std::vector<std::unique_ptr<SceneObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;

  vec3 localPosition_{0};
  quat localRotation_{1, 0, 0, 0};
  vec3 localScale_{1};
  mutable mat4 localToWorld_{1};
  // Starts true, so the first read computes the matrix. While it is set, localToWorld_ and
  // poseVersion_ are out of date.
  mutable bool dirty_ = true;
  mutable uint64_t poseVersion_ = 0;

  bool activeSelf_ = true;
  // Starts false even though activeSelf_ is true: entering a world then counts as a change to
  // active, and that change is what runs onCreate and onActivate.
  bool activeInHierarchy_ = false;
  bool prototype_ = false;
  // Set on an object once its removal is requested or under way; the world's sweep at the end of
  // the frame takes out the siblings that carry it.
  bool destroyPending_ = false;
};

template <class T, class... Args>
T& SceneObject::add(Args&&... args) {
  auto component = std::make_unique<T>(std::forward<Args>(args)...);
  // The hooks must be set before addComponent(), since the world may create and enable the
  // behaviour inside that call and asks hasHook() what to run.
  if constexpr (std::is_base_of_v<Behaviour, T>) setHooksFor<T>(*component);
  return static_cast<T&>(addComponent(std::move(component)));
}

// The component added first wins when several match; null when none does.
template <class T>
T* SceneObject::get() const {
  for (auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get())) return t;
  return nullptr;
}

template <class T>
std::vector<T*> SceneObject::getAll() const {
  std::vector<T*> out;
  for (auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  return out;
}

template <class T>
T* SceneObject::getInChildren(bool includeInactive) const {
  // An inactive start finds nothing. A prototype is let through whatever its flag says, as it is
  // not live in the scene.
  if (!includeInactive && !activeInHierarchy_ && !prototype_) return nullptr;
  if (auto* t = get<T>()) return t;
  // Depth first, in child order. This object has passed the test above, so a child's own flag is
  // enough to decide whether it is active.
  for (auto& c : children_)
    if (includeInactive || c->activeSelf_)
      if (auto* t = c->getInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
std::vector<T*> SceneObject::getAllInChildren(bool includeInactive) const {
  std::vector<T*> out;
  // The same order as getInChildren(), this object's components first. The lambda takes itself as
  // an argument in order to recurse.
  auto visit = [&](auto& self, const SceneObject& o) -> void {
    for (auto* t : o.getAll<T>()) out.push_back(t);
    for (auto& c : o.children_)
      if (includeInactive || c->activeSelf_) self(self, *c);
  };
  if (includeInactive || activeInHierarchy_ || prototype_) visit(visit, *this);
  return out;
}

template <class T>
T* SceneObject::getInParent() const {
  // Starts with this object itself and pays no attention to activity.
  for (const SceneObject* o = this; o; o = o->parent_)
    if (auto* t = o->get<T>()) return t;
  return nullptr;
}

}  // namespace engine
