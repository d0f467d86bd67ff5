#pragma once
// The world: the scene's root objects, the clocks, the engine systems and the
// frame loop. One frame runs, in order:
//   1. input (systems), on-screen controls
//   2. zero or more physics steps of fixed scaled time: onPhysicsStep, then the
//      systems' simulation and their trigger and collision callbacks
//   3. onFirstFrame for behaviours new this frame, then onFrame
//   4. delayed and repeating calls that are due, then timed routines
//   5. animation, particles, audio (systems)
//   6. onLateFrame
//   7. rendering and UI (systems; windowed only)
//   8. end of frame: removal of what was destroyed (every onDestroy of the
//      round first, then the objects leave the scene), then systems'
//      end-of-frame work such as a pending scene load; in lockstep runs, the
//      wait for background work (async.hpp)
// Within each step the systems run in their declared order (system.hpp).

#include <memory>
#include <queue>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/frame_profile.hpp"
#include "engine/core/invoker.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/core/system.hpp"
#include "engine/core/time.hpp"

namespace engine {

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The world that game code runs in: the most recently created one still alive.
  static World& current();
  static World* currentOrNull();

  Time time;
  // When set, each frame adds where its time went (see frame_profile.hpp).
  FrameProfile* profile = nullptr;

  // ---- frame loop
  // `dt` in double: the clocks add it up as given (a headless run's 0.02 s
  // frames reach exactly the times a script names).
  void frame(double dt);
  void frames(int count, float dt);
  // Runs frames of `dt` until `seconds` of unscaled time have passed.
  void advance(double seconds, float dt = 1.0f / 60.0f);

  // ---- objects
  // A new active root (or child of `parent`).
  SceneObject& create(std::string name, SceneObject* parent = nullptr);
  // Takes a tree built outside the world and puts it in the scene; its
  // behaviours get onCreate and onActivate as the tree becomes active.
  SceneObject& adopt(std::unique_ptr<SceneObject> tree, SceneObject* parent = nullptr);
  // A copy of `original` and its subtree; references inside the copied tree
  // point into the copy. Placed under `parent` (null: scene root).
  SceneObject* instantiate(const SceneObject& original, SceneObject* parent = nullptr);
  SceneObject* instantiate(const SceneObject& original, vec3 position, quat rotation,
                           SceneObject* parent = nullptr);
  // A detached copy (not in any scene) of `original` with references remapped.
  static std::unique_ptr<SceneObject> copyTree(const SceneObject& original);
  // Puts `child` under `parent` in a tree that is not in any scene.
  static void attachDetached(SceneObject& parent, std::unique_ptr<SceneObject> child);

  const std::vector<std::unique_ptr<SceneObject>>& roots() const { return roots_; }
  // By path from a scene root: names joined with "/".
  SceneObject* find(std::string_view path) const;
  SceneObject* findWithTag(std::string_view tag) const;  // active objects only
  std::vector<SceneObject*> findAllWithTag(std::string_view tag) const;
  template <class T>
  T* findObjectOfType(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> findObjectsOfType(bool includeInactive = false) const;

  // Removal at the end of the frame (after `delay` scaled seconds, if given).
  void destroy(SceneObject& object, float delay = 0);
  void destroy(Component& component, float delay = 0);
  void destroyImmediate(SceneObject& object);
  void destroyImmediate(Component& component);
  // Removes every scene object now (a scene is being replaced).
  void clearScene();

  // ---- systems
  // The world's system of class S, created on first use and run from then on
  // at S's place in the frame.
  template <PlacedSystem S>
  S& system();
  template <class S>
  S* findSystem() const;

  Invoker& invoker() { return invoker_; }
  size_t runningRoutines() const;

 private:
  friend class SceneObject;
  friend class Behaviour;

  enum ListId { kFrameList, kLateList, kPhysicsList, kListCount };

  void objectActivityChanged(SceneObject& object);
  void applyActive(SceneObject& object, bool parentActive);
  void componentAdded(SceneObject& object, Component& component);
  void enableBehaviour(Behaviour& b);
  void disableBehaviour(Behaviour& b);
  void behaviourEnabledChanged(Behaviour& b);
  static std::unique_ptr<SceneObject> cloneTree(const SceneObject& original, RefRemap& remap,
                                                std::vector<Component*>& copies);
  void listAdd(ListId list, Behaviour& b);
  void listRemove(ListId list, Behaviour& b);
  int32_t& slotOf(ListId list, Behaviour& b);
  void compactLists();
  void runList(ListId list);
  void callHook(ListId list, Behaviour& b);
  template <class F>
  void forEachSystem(F visit);
  template <class Phase>
  void runSystems(Phase phase);
  template <class F>
  void timed(std::type_index what, F work);
  void runStarts();
  void processDestroys();
  void destroyTree(SceneObject& object);
  void forget(Behaviour& b);
  void finishComponent(Component& component);
  void unlink(SceneObject& object);

  Ref<RoutineState> startRoutine(Behaviour& owner, Routine routine);
  void resumeRoutine(RoutineState& state);
  void stopRoutine(RoutineState& state);
  void stopRoutinesOf(const Behaviour& owner);
  void runRoutines();

  std::vector<std::unique_ptr<SceneObject>> roots_;
  std::vector<Behaviour*> lists_[kListCount];
  size_t listHoles_[kListCount] = {};
  std::vector<Ref<Behaviour>> starts_;
  std::vector<std::unique_ptr<RoutineState>> routines_;
  std::vector<Ref<RoutineState>> readyRoutines_;
  Invoker invoker_;

  struct PendingDestroy {
    double due;
    uint64_t seq;
    Ref<SceneObject> object;
    Ref<Component> component;
    bool operator>(const PendingDestroy& o) const { return due != o.due ? due > o.due : seq > o.seq; }
  };
  std::priority_queue<PendingDestroy, std::vector<PendingDestroy>, std::greater<>> delayedDestroys_;
  std::vector<PendingDestroy> destroyNow_;
  std::vector<SceneObject*> sweptParents_;                // scratch of processDestroys
  std::vector<std::unique_ptr<SceneObject>> removed_;     // scratch of processDestroys
  uint64_t destroySeq_ = 0;

  struct PlacedEntry {
    SystemOrder order;
    System* system;
  };
  void place(SystemOrder order, System& system);

  std::vector<std::unique_ptr<System>> systems_;  // in creation order, which is also their teardown order
  std::vector<PlacedEntry> running_;              // in the order they run
  std::unordered_map<std::type_index, System*> systemIndex_;
  double physicsAccumulator_ = 0;
  World* previous_ = nullptr;
};

template <PlacedSystem S>
S& World::system() {
  if (auto* s = findSystem<S>()) return *s;
  auto owned = std::make_unique<S>(*this);
  S& ref = *owned;
  systemIndex_[typeid(S)] = owned.get();
  systems_.push_back(std::move(owned));
  place(S::order, ref);
  return ref;
}

template <class S>
S* World::findSystem() const {
  auto it = systemIndex_.find(typeid(S));
  return it == systemIndex_.end() ? nullptr : static_cast<S*>(it->second);
}

template <class T>
T* World::findObjectOfType(bool includeInactive) const {
  for (auto& r : roots_)
    if (auto* t = r->getInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
std::vector<T*> World::findObjectsOfType(bool includeInactive) const {
  std::vector<T*> out;
  for (auto& r : roots_)
    for (auto* t : r->getAllInChildren<T>(includeInactive)) out.push_back(t);
  return out;
}

}  // namespace engine
