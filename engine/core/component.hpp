#pragma once
// Components live on scene objects. Behaviour is a component with an enabled
// flag and the engine's hooks; a behaviour is visited for a hook only when its
// class overrides it (see hooksOf).

#include <cstddef>
#include <cstdint>
#include <new>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"

namespace engine {

class SceneObject;
class World;
class Collider;
struct Collision;
struct TypeInfo;
class Routine;
struct RoutineState;

// What a particle of an effect reported when it struck an object.
struct ParticleHit {
  vec3 intersection{0};
  vec3 normal{0};
  vec3 velocity{0};
};

class Component : public Trackable {
 public:
  Component() = default;
  Component(const Component& other) : Trackable(other) {}
  Component& operator=(const Component&) = delete;
  ~Component() override = default;

  SceneObject& object() const { return *owner_; }
  World& world() const;
  bool attached() const { return owner_ != nullptr; }
  // The registered type of this component, or null for unregistered classes.
  const TypeInfo* typeInfo() const;

 private:
  friend class SceneObject;
  friend class World;
  SceneObject* owner_ = nullptr;
};

enum Hook : uint32_t {
  kHookCreate = 1u << 0,
  kHookActivate = 1u << 1,
  kHookDeactivate = 1u << 2,
  kHookFirstFrame = 1u << 3,
  kHookFrame = 1u << 4,
  kHookLateFrame = 1u << 5,
  kHookPhysicsStep = 1u << 6,
  kHookTriggerEnter = 1u << 7,
  kHookTriggerStay = 1u << 8,
  kHookTriggerExit = 1u << 9,
  kHookCollision = 1u << 10,
  kHookParticleHit = 1u << 11,
  kHookDestroy = 1u << 12,
  kAllHooks = (1u << 13) - 1,
};

class Behaviour : public Component {
 public:
  Behaviour() = default;
  Behaviour(const Behaviour& other) : Component(other), enabled_(other.enabled_), hooks_(other.hooks_) {}
  ~Behaviour() override;

  // Behaviours come from pools of equal-sized blocks, so the ones the frame loop
  // visits lie close together instead of between their objects' allocations.
  static void* operator new(std::size_t size);
  static void operator delete(void* block, std::size_t size) noexcept;
  static void* operator new(std::size_t size, std::align_val_t align) { return ::operator new(size, align); }
  static void operator delete(void* block, std::size_t size, std::align_val_t align) noexcept {
    ::operator delete(block, size, align);
  }

  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  // Enabled and its object active in the hierarchy.
  bool isActiveAndEnabled() const { return activeAndEnabled_; }

  // Hooks. Override only those the behaviour needs.
  virtual void onCreate() {}
  virtual void onActivate() {}
  virtual void onDeactivate() {}
  virtual void onFirstFrame() {}
  virtual void onFrame() {}
  virtual void onLateFrame() {}
  virtual void onPhysicsStep() {}
  virtual void onTriggerEnter(Collider& /*other*/) {}
  virtual void onTriggerStay(Collider& /*other*/) {}
  virtual void onTriggerExit(Collider& /*other*/) {}
  virtual void onCollision(const Collision& /*collision*/) {}
  virtual void onParticleHit(SceneObject& /*struck*/, std::span<const ParticleHit> /*hits*/) {}
  virtual void onDestroy() {}

  uint32_t hooks() const { return hooks_; }
  bool hasHook(Hook h) const { return (hooks_ & h) != 0; }

  // Delayed and repeating calls of a registered method, by name, on scaled time.
  // They go on while the behaviour is disabled or its object inactive and end
  // with the behaviour. An unknown name logs an error and schedules nothing.
  void invoke(std::string_view method, float delay);
  void invokeRepeating(std::string_view method, float delay, float rate);
  void cancelInvoke(std::string_view method);
  void cancelInvoke();
  bool isInvoking(std::string_view method) const;
  bool isInvoking() const;

  // Timed routines, owned by this behaviour; they stop when its object is
  // deactivated or destroyed. The routine runs at once up to its first wait.
  Ref<RoutineState> startRoutine(Routine routine);
  void stopRoutine(const Ref<RoutineState>& routine);
  void stopAllRoutines();

 private:
  friend class World;
  friend class SceneObject;
  friend class Invoker;
  template <class T>
  friend void setHooksFor(Behaviour&);

  bool enabled_ = true;
  bool created_ = false;
  bool started_ = false;
  bool activeAndEnabled_ = false;
  bool startPending_ = false;
  uint32_t hooks_ = kAllHooks;
  int32_t frameSlot_ = -1, lateSlot_ = -1, physicsSlot_ = -1;
  std::vector<uint32_t> invokes_;  // slots in the world's delayed-call table
};

// Which hooks T overrides, found at compile time: a member pointer to a hook
// that T does not override still has Behaviour as its class.
template <class T>
constexpr uint32_t hooksOf() {
  uint32_t m = 0;
  using V = void();
  using VC = void(Collider&);
  using VK = void(const Collision&);
  using VP = void(SceneObject&, std::span<const ParticleHit>);
  if constexpr (!std::is_same_v<decltype(&T::onCreate), V Behaviour::*>) m |= kHookCreate;
  if constexpr (!std::is_same_v<decltype(&T::onActivate), V Behaviour::*>) m |= kHookActivate;
  if constexpr (!std::is_same_v<decltype(&T::onDeactivate), V Behaviour::*>) m |= kHookDeactivate;
  if constexpr (!std::is_same_v<decltype(&T::onFirstFrame), V Behaviour::*>) m |= kHookFirstFrame;
  if constexpr (!std::is_same_v<decltype(&T::onFrame), V Behaviour::*>) m |= kHookFrame;
  if constexpr (!std::is_same_v<decltype(&T::onLateFrame), V Behaviour::*>) m |= kHookLateFrame;
  if constexpr (!std::is_same_v<decltype(&T::onPhysicsStep), V Behaviour::*>) m |= kHookPhysicsStep;
  if constexpr (!std::is_same_v<decltype(&T::onTriggerEnter), VC Behaviour::*>) m |= kHookTriggerEnter;
  if constexpr (!std::is_same_v<decltype(&T::onTriggerStay), VC Behaviour::*>) m |= kHookTriggerStay;
  if constexpr (!std::is_same_v<decltype(&T::onTriggerExit), VC Behaviour::*>) m |= kHookTriggerExit;
  if constexpr (!std::is_same_v<decltype(&T::onCollision), VK Behaviour::*>) m |= kHookCollision;
  if constexpr (!std::is_same_v<decltype(&T::onParticleHit), VP Behaviour::*>) m |= kHookParticleHit;
  if constexpr (!std::is_same_v<decltype(&T::onDestroy), V Behaviour::*>) m |= kHookDestroy;
  return m;
}

template <class T>
void setHooksFor(Behaviour& b) {
  b.hooks_ = hooksOf<T>();
}

}  // namespace engine
