/*
 * Runs the scene frame by frame and decides when game code is called. A frame moves the clock on,
 * then goes through input, physics steps, frame hooks, delayed calls and routines, animation, late
 * hooks and rendering, and ends with removals. Activity changes put behaviours into the hook lists
 * or take them out, and queue their first frame. Hooks may create, disable or destroy things at
 * any time, so lists are walked by index, slots are emptied instead of erased, and ordinary
 * removal waits for the end of the frame.
 */
#include "engine/core/world.hpp"

#include <algorithm>
#include <chrono>
#include <exception>

#include "engine/core/async.hpp"
#include "engine/core/log.hpp"
#include "engine/core/trace.hpp"
#include "engine/core/type_registry.hpp"

namespace engine {
namespace {
// The world created last. Each one remembers its predecessor and puts it back, so worlds must be
// destroyed in reverse order of creation.
World* g_current = nullptr;

constexpr const char* kHookNames[] = {"onFrame", "onLateFrame", "onPhysicsStep"};

void reportFailure(const char* what, const Behaviour& b, const std::exception& e) {
  const TypeInfo* type = b.typeInfo();
  log::error(std::string(what) + " of " + (type ? type->name : "a behaviour") + " on '" +
             (b.attached() ? b.object().path() : "?") + "' failed: " + e.what());
}

// Game code failing in a hook is logged and the frame goes on.
template <class F>
void guarded(const char* what, Behaviour& b, F&& f) {
  // Catches std::exception and what derives from it; anything else thrown passes on to the caller.
  try {
    f();
  } catch (const std::exception& e) {
    reportFailure(what, b, e);
  }
}
}  // namespace

World::World() : previous_(g_current) {
  g_current = this;
  // Looks up the current world at each event instead of capturing this one, so the clock follows
  // nested worlds and reads 0 when there is none.
  trace::setClock([] {
    World* w = g_current;
    return w ? std::pair<double, long long>{w->time.time, w->time.frameCount} : std::pair<double, long long>{0, 0};
  });
}

World::~World() {
  // The scene goes while the systems still exist, as sceneCleared() calls them. g_current is reset
  // last, so hooks run by the removal still find this world.
  clearScene();
  running_.clear();
  systems_.clear();
  g_current = previous_;
}

// Needs a living world; currentOrNull() is for callers that may run without one.
World& World::current() { return *g_current; }
World* World::currentOrNull() { return g_current; }

// ---- frame loop

void World::frame(double dt) {
  ++time.frameCount;
  time.unscaledDeltaTime = static_cast<float>(dt);
  time.unscaledTime += dt;
  // The cap applies before the scale: a frame of 0.5 s with a cap of 1/3 and a time scale of 0.5
  // counts as about 0.167 s, while the unscaled clock gains the full 0.5.
  const double scaled = std::min(dt, static_cast<double>(time.maximumDeltaTime)) * time.timeScale;
  time.deltaTime = static_cast<float>(scaled);
  time.time += scaled;
  // Equal frames give exactly their own time; a frame after a pause starts afresh.
  if (time.deltaTime <= 0)
    time.smoothDeltaTime = 0;
  else if (time.smoothDeltaTime <= 0)
    time.smoothDeltaTime = time.deltaTime;
  else
    time.smoothDeltaTime += (time.deltaTime - time.smoothDeltaTime) * kSmoothDeltaWeight;

  runSystems([&](System& s) { s.input(*this); });

  runStarts();
  // What is left over is carried to the next frame: with steps of 0.02, a frame of 0.05 runs two
  // steps and leaves 0.01, and the next such frame runs three.
  physicsAccumulator_ += scaled;
  const float step = time.fixedDeltaTime;
  // A step length of 0 or less would loop forever, so it runs no steps. The small tolerance keeps
  // rounding in the sum from putting off a step that is due.
  while (step > 0 && physicsAccumulator_ >= step - 1e-7) {
    physicsAccumulator_ -= step;
    time.fixedTime += step;
    // Makes Time::stepDelta() return the fixed step to callbacks.
    time.inPhysicsStep = true;
    runList(kPhysicsList);
    runSystems([&](System& s) { s.physicsStep(*this, step); });
    time.inPhysicsStep = false;
  }

  // Physics callbacks may have enabled new behaviours; their onFirstFrame has to come before their
  // first onFrame.
  runStarts();
  runList(kFrameList);

  timed(typeid(Invoker), [&] { invoker_.run(time.time); });
  timed(typeid(RoutineState), [&] { runRoutines(); });

  runSystems([&](System& s) { s.animate(*this); });
  runList(kLateList);
  runSystems([&](System& s) { s.render(*this); });

  // Objects destroyed during the frame are still in the scene up to here, rendering included.
  // Removing them empties hook slots, so the lists are compacted afterwards.
  processDestroys();
  compactLists();
  runSystems([&](System& s) { s.endFrame(*this); });
  BackgroundJob::stepAll();  // lockstep runs wait here for background work (async.hpp)
}

void World::frames(int count, float dt) {
  for (int i = 0; i < count; ++i) frame(dt);
}

// Counts unscaled time, so it also ends while the game is paused. dt must be above 0. The
// tolerance saves an extra frame when the sum comes out a hair short: 1 second at 0.25 is four
// frames.
void World::advance(double seconds, float dt) {
  double end = time.unscaledTime + seconds - 1e-9;
  while (time.unscaledTime < end) frame(dt);
}

// ---- hook lists

int32_t& World::slotOf(ListId list, Behaviour& b) {
  switch (list) {
    case kFrameList: return b.frameSlot_;
    case kLateList: return b.lateSlot_;
    default: return b.physicsSlot_;
  }
}

void World::listAdd(ListId list, Behaviour& b) {
  int32_t& slot = slotOf(list, b);
  // A slot of 0 or more means the behaviour is already listed; a negative one means it is not. New
  // entries go last, so hooks run in the order of enabling.
  if (slot >= 0) return;
  slot = static_cast<int32_t>(lists_[list].size());
  lists_[list].push_back(&b);
}

void World::listRemove(ListId list, Behaviour& b) {
  int32_t& slot = slotOf(list, b);
  if (slot < 0) return;
  // Emptied, not erased: runList() may be walking this list, and erasing would shift the slots
  // stored in the later behaviours.
  lists_[list][slot] = nullptr;
  ++listHoles_[list];
  slot = -1;
}

// Closes the gaps while keeping the order, and rewrites the slots of those that move: in [A, null,
// C], C goes from slot 2 to slot 1. Must not run while a list is being walked.
void World::compactLists() {
  for (int l = 0; l < kListCount; ++l) {
    if (listHoles_[l] == 0) continue;
    auto& v = lists_[l];
    size_t out = 0;
    for (Behaviour* b : v)
      if (b) {
        slotOf(ListId(l), *b) = static_cast<int32_t>(out);
        v[out++] = b;
      }
    v.resize(out);
    listHoles_[l] = 0;
  }
}

void World::callHook(ListId list, Behaviour& b) {
  try {
    switch (list) {
      case kFrameList: b.onFrame(); break;
      case kLateList: b.onLateFrame(); break;
      default: b.onPhysicsStep(); break;
    }
  } catch (const std::exception& e) {
    reportFailure(kHookNames[list], b, e);
  }
}

void World::runList(ListId list) {
  // A reference to the vector itself, read by index, since a hook that enables a behaviour can
  // make the vector reallocate.
  auto& v = lists_[list];
  const size_t n = v.size();  // behaviours added while running wait for the next round
  if (!profile) {
    // The hot loop, written out: through callHook() (even forced inline) a
    // cheap hook costs a third more.
    for (size_t i = 0; i < n; ++i) {
      Behaviour* b = v[i];
      // Skips emptied slots, and behaviours whose onFirstFrame has not run yet.
      if (!b || b->startPending_) continue;
      try {
        switch (list) {
          case kFrameList: b->onFrame(); break;
          case kLateList: b->onLateFrame(); break;
          default: b->onPhysicsStep(); break;
        }
      } catch (const std::exception& e) {
        reportFailure(kHookNames[list], *b, e);
      }
    }
    return;
  }
  for (size_t i = 0; i < n; ++i) {
    Behaviour* b = v[i];
    if (!b || b->startPending_) continue;
    // Read before the hook, which may delete the behaviour.
    const std::type_index type = typeid(*b);
    const auto start = std::chrono::steady_clock::now();
    callHook(list, *b);
    profile->behaviours[type] += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
}

template <class F>
void World::timed(std::type_index what, F work) {
  if (!profile) return work();
  const auto start = std::chrono::steady_clock::now();
  work();
  profile->behaviours[what] += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void World::place(SystemOrder order, System& system) {
  // After the systems of the same place: those run in creation order.
  auto at = std::upper_bound(running_.begin(), running_.end(), order,
                             [](SystemOrder o, const PlacedEntry& e) { return o < e.order; });
  running_.insert(at, PlacedEntry{order, &system});
}

template <class F>
void World::forEachSystem(F visit) {
  // A system may create another one while it runs: the new one goes to its
  // place, and runs in this round only if that place is still ahead.
  for (size_t i = 0; i < running_.size(); ++i) {
    System* s = running_[i].system;
    // If the visit inserts a system at or before this place, s moves right and i has to follow, or
    // s would run twice. With [A, C], when C at index 1 creates B ahead of itself, the list is [A,
    // B, C]: i moves on to 2, and B waits for the next round.
    visit(*s);
    while (running_[i].system != s) ++i;
  }
}

template <class Phase>
void World::runSystems(Phase phase) {
  forEachSystem([&](System& s) {
    if (!profile) return phase(s);
    const auto start = std::chrono::steady_clock::now();
    phase(s);
    profile->systems[typeid(s)] += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  });
}

void World::runStarts() {
  // Behaviours started from an onFirstFrame are started in the same round.
  for (size_t i = 0; i < starts_.size(); ++i) {
    Behaviour* b = starts_[i].get();
    if (!b || !b->startPending_) continue;
    if (!b->activeAndEnabled_) continue;  // stays pending until enabled again
    // Both flags change before the hook runs, so a behaviour that disables and enables itself in
    // onFirstFrame is not queued again.
    b->startPending_ = false;
    b->started_ = true;
    if (b->hasHook(kHookFirstFrame))
      timed(typeid(*b), [&] { guarded("onFirstFrame", *b, [&] { b->onFirstFrame(); }); });
  }
  // Keep the ones still waiting to be enabled.
  std::erase_if(starts_, [](const Ref<Behaviour>& r) { return !r || !r->startPending_; });
}

// ---- activity

void World::objectActivityChanged(SceneObject& object) {
  // A root has no parent to hold it back, so its own flag decides.
  applyActive(object, object.parent_ ? object.parent_->activeInHierarchy_ : true);
}

void World::applyActive(SceneObject& object, bool parentActive) {
  const bool active = parentActive && object.activeSelf_;
  // Components are dealt with when this object's flag flips; the children are visited in either
  // case.
  if (active != object.activeInHierarchy_) {
    // Set before the hooks, so that they see the new state and a nested activity change is
    // compared with it.
    object.activeInHierarchy_ = active;
    Ref<SceneObject> alive(object);
    for (size_t i = 0; i < object.components_.size() && alive; ++i) {
      auto* b = dynamic_cast<Behaviour*>(object.components_[i].get());
      if (!b) continue;
      if (active) {
        if (!b->created_) {
          // Marked before the call, so a nested activity change cannot run onCreate a second time.
          b->created_ = true;
          if (b->hasHook(kHookCreate)) guarded("onCreate", *b, [&] { b->onCreate(); });
        }
        // Everything is tested again after onCreate, which may have disabled the behaviour,
        // switched off the object or already led to enabling.
        if (alive && b->enabled_ && object.activeInHierarchy_ && !b->activeAndEnabled_) enableBehaviour(*b);
      } else {
        // Deactivating the object ends the routines, even those of a disabled behaviour. Disabling
        // just the behaviour, in behaviourEnabledChanged(), lets them run on.
        stopRoutinesOf(*b);
        if (b->activeAndEnabled_) disableBehaviour(*b);
      }
    }
    if (!alive) return;
  }
  // Passes on the flag as it is now, not the value computed above, because a hook may have changed
  // it.
  for (size_t i = 0; i < object.children_.size(); ++i)
    applyActive(*object.children_[i], object.activeInHierarchy_);
}

void World::componentAdded(SceneObject& object, Component& component) {
  auto* b = dynamic_cast<Behaviour*>(&component);
  // On an inactive object nothing happens yet; applyActive() creates the behaviour when the object
  // first becomes active. On an active one onCreate runs even if the behaviour is disabled.
  if (!b || !object.activeInHierarchy_) return;
  b->created_ = true;
  if (b->hasHook(kHookCreate)) guarded("onCreate", *b, [&] { b->onCreate(); });
  if (b->attached() && b->enabled_ && object.activeInHierarchy_ && !b->activeAndEnabled_) enableBehaviour(*b);
}

void World::behaviourEnabledChanged(Behaviour& b) {
  SceneObject& o = b.object();
  // With the object inactive, enabled_ alone is enough: applyActive() reads it later.
  if (!o.activeInHierarchy_ || o.prototype_) return;
  if (b.enabled_ && !b.activeAndEnabled_) {
    if (!b.created_) {
      b.created_ = true;
      if (b.hasHook(kHookCreate)) guarded("onCreate", b, [&] { b.onCreate(); });
    }
    if (b.enabled_ && !b.activeAndEnabled_) enableBehaviour(b);
  } else if (!b.enabled_ && b.activeAndEnabled_) {
    disableBehaviour(b);
  }
}

void World::enableBehaviour(Behaviour& b) {
  b.activeAndEnabled_ = true;
  if (b.hasHook(kHookFrame)) listAdd(kFrameList, b);
  if (b.hasHook(kHookLateFrame)) listAdd(kLateList, b);
  if (b.hasHook(kHookPhysicsStep)) listAdd(kPhysicsList, b);
  // started_ outlives disabling, so onFirstFrame runs once in a behaviour's life, and
  // startPending_ prevents a second entry while the first still waits.
  if (!b.started_ && !b.startPending_) {
    b.startPending_ = true;
    starts_.emplace_back(b);
  }
  // Comes last, so a behaviour that disables itself in onActivate is already in the lists and is
  // taken out properly.
  if (b.hasHook(kHookActivate)) guarded("onActivate", b, [&] { b.onActivate(); });
}

// Leaves startPending_ and the queue entry alone: a behaviour disabled before its first frame gets
// it after being enabled again.
void World::disableBehaviour(Behaviour& b) {
  b.activeAndEnabled_ = false;
  listRemove(kFrameList, b);
  listRemove(kLateList, b);
  listRemove(kPhysicsList, b);
  if (b.hasHook(kHookDeactivate)) guarded("onDeactivate", b, [&] { b.onDeactivate(); });
}

// ---- objects

SceneObject& World::create(std::string name, SceneObject* parent) {
  return adopt(std::make_unique<SceneObject>(std::move(name)), parent);
}

// Brings a detached tree to life. World, parent link and list entry are all in place before
// applyActive(), because the hooks it runs may use any of them.
SceneObject& World::adopt(std::unique_ptr<SceneObject> tree, SceneObject* parent) {
  SceneObject& o = *tree;
  tree->setWorldRecursive(this, false);
  tree->parent_ = parent;
  tree->markDirty();
  tree->activeInHierarchy_ = false;
  // Below the root, activity is applied from the root down.
  auto clearActive = [](auto& self, SceneObject& x) -> void {
    x.activeInHierarchy_ = false;
    for (auto& c : x.children_) self(self, *c);
  };
  // Flags left from a prototype or a detached tree would look like no change, and applyActive()
  // would then skip onCreate and onActivate.
  clearActive(clearActive, o);
  (parent ? parent->children_ : roots_).push_back(std::move(tree));
  applyActive(o, parent ? parent->activeInHierarchy_ : true);
  return o;
}

std::unique_ptr<SceneObject> World::cloneTree(const SceneObject& original, RefRemap& remap,
                                              std::vector<Component*>& copies) {
  auto copy = std::make_unique<SceneObject>(original.name);
  copy->tag = original.tag;
  copy->layer = original.layer;
  // The copy has no world yet, so this and addComponent() below call no hooks; those wait for
  // adopt().
  copy->setActive(original.activeSelf());
  copy->setLocalPosition(original.localPosition());
  copy->setLocalRotation(original.localRotation());
  copy->setLocalScale(original.localScale());
  // Records which copy stands for which original, for objects here and for components below;
  // copyTree() uses the map afterwards.
  remap[&original] = copy.get();
  for (auto& c : original.components()) {
    const TypeInfo* type = Registry::get().find(typeid(*c));
    if (!type || !type->clone) {
      log::error("copy of '" + original.path() + "': a component of an unregistered type was left out");
      continue;
    }
    Component& added = copy->addComponent(type->clone(*c));
    remap[c.get()] = &added;
    copies.push_back(&added);
  }
  for (auto& child : original.children()) {
    auto c = cloneTree(*child, remap, copies);
    c->parent_ = copy.get();
    copy->children_.push_back(std::move(c));
  }
  return copy;
}

// Works in two passes, because a component may refer to an object that is copied later. Once the
// whole tree exists, a reference to a part of the original can be pointed at the matching part of
// the copy.
std::unique_ptr<SceneObject> World::copyTree(const SceneObject& original) {
  RefRemap remap;
  std::vector<Component*> copies;
  auto copy = cloneTree(original, remap, copies);
  for (Component* c : copies) {
    const TypeInfo* type = c->typeInfo();
    type->forEachField([&](const FieldInfo& f) {
      if (f.remap) f.remap(*c, remap);
    });
  }
  return copy;
}

// Joins two trees that are not live: it sets flags and calls no hooks, and leaves the child's
// world_ as it was.
void World::attachDetached(SceneObject& parent, std::unique_ptr<SceneObject> child) {
  child->parent_ = &parent;
  child->markDirty();
  child->refreshActive(parent.activeInHierarchy_);
  parent.children_.push_back(std::move(child));
}

SceneObject* World::instantiate(const SceneObject& original, SceneObject* parent) {
  return &adopt(copyTree(original), parent);
}

SceneObject* World::instantiate(const SceneObject& original, vec3 position, quat rotation, SceneObject* parent) {
  auto copy = copyTree(original);
  if (parent) {
    // Linked for a moment so that the world pose is converted into the parent's space, then
    // unlinked, as adopt() makes the real link. The pose is set before adopt() so that onCreate
    // already sees the final place.
    copy->parent_ = parent;
    copy->setPositionAndRotation(position, rotation);
    copy->parent_ = nullptr;
  } else {
    copy->setPositionAndRotation(position, rotation);
  }
  return &adopt(std::move(copy), parent);
}

SceneObject* World::find(std::string_view path) const {
  size_t slash = path.find('/');
  std::string_view first = path.substr(0, slash);
  for (auto& r : roots_)
    if (r->name == first) {
      if (slash == std::string_view::npos) return r.get();
      // Roots may share a name, so when the rest of the path is not under this one the search goes
      // on to the next.
      if (auto* found = r->find(path.substr(slash + 1))) return found;
    }
  return nullptr;
}

SceneObject* World::findWithTag(std::string_view tag) const {
  auto all = findAllWithTag(tag);
  return all.empty() ? nullptr : all.front();
}

std::vector<SceneObject*> World::findAllWithTag(std::string_view tag) const {
  std::vector<SceneObject*> out;
  auto visit = [&](auto& self, SceneObject& o) -> void {
    // Ends the walk here for the whole subtree, since nothing below an inactive object is active.
    if (!o.activeInHierarchy_) return;
    if (o.tag == tag) out.push_back(&o);
    for (auto& c : o.children_) self(self, *c);
  };
  for (auto& r : roots_) visit(visit, *r);
  return out;
}

// ---- removal

void World::destroy(SceneObject& object, float delay) {
  if (object.world_ != this) {
    log::error("destroy: '" + object.name + "' is not in this scene");
    return;
  }
  // The entry holds a Ref, so an object that is deleted before its time simply makes the request
  // do nothing. The delay counts in scaled time and stands still during a pause.
  PendingDestroy p{time.time + delay, destroySeq_++, Ref<SceneObject>(object), {}};
  if (delay <= 0) {
    object.destroyPending_ = true;
    destroyNow_.push_back(std::move(p));
  } else {
    delayedDestroys_.push(std::move(p));
  }
}

void World::destroy(Component& component, float delay) {
  PendingDestroy p{time.time + delay, destroySeq_++, {}, Ref<Component>(component)};
  if (delay <= 0)
    destroyNow_.push_back(std::move(p));
  else
    delayedDestroys_.push(std::move(p));
}

void World::processDestroys() {
  // Due requests join the immediate ones, behind those made during this frame.
  while (!delayedDestroys_.empty() && delayedDestroys_.top().due <= time.time + kDueTolerance) {
    destroyNow_.push_back(delayedDestroys_.top());
    delayedDestroys_.pop();
  }
  if (destroyNow_.empty()) return;
  // First every removed object's onDestroy, in the order of the requests;
  // onDestroy may remove more, and those go in this same round.
  for (size_t i = 0; i < destroyNow_.size(); ++i) {
    // Copied, because an onDestroy that requests another removal can make destroyNow_ reallocate.
    PendingDestroy p = destroyNow_[i];
    if (p.object)
      destroyTree(*p.object);
    else if (p.component)
      destroyImmediate(*p.component);
  }
  // Then the objects leave the scene: each list of siblings that lost some is
  // swept once, so that removing many siblings costs as much as the list, not
  // the list once for each of them.
  std::vector<SceneObject*>& parents = sweptParents_;
  parents.clear();
  bool sweepRoots = false;
  for (const PendingDestroy& p : destroyNow_) {
    SceneObject* o = p.object.get();
    // Skips component requests, which are finished by now, and objects that have been deleted
    // already.
    if (!o || !o->destroyPending_) continue;
    SceneObject* parent = o->parent_;
    if (!parent)
      sweepRoots = true;
    else if (!parent->destroyPending_)  // otherwise it goes with its parent
      parents.push_back(parent);
  }
  // Sorting brings equal parents together for unique(): a parent that loses three children is
  // listed three times but swept once.
  std::sort(parents.begin(), parents.end());
  parents.erase(std::unique(parents.begin(), parents.end()), parents.end());
  auto sweep = [&](std::vector<std::unique_ptr<SceneObject>>& siblings) {
    // Doomed children are moved to removed_, leaving nulls that are erased together; the remaining
    // siblings keep their order.
    for (auto& child : siblings)
      if (child->destroyPending_) removed_.push_back(std::move(child));
    std::erase(siblings, nullptr);
  };
  for (SceneObject* parent : parents) sweep(parent->children_);
  if (sweepRoots) sweep(roots_);
  destroyNow_.clear();
  // Kept until every list has been swept, so no destructor runs while a sibling list still has
  // nulls in it.
  removed_.clear();  // deletes them
}

void World::finishComponent(Component& component) {
  auto* b = dynamic_cast<Behaviour*>(&component);
  if (!b) return;
  stopRoutinesOf(*b);
  if (b->activeAndEnabled_) disableBehaviour(*b);
  b->cancelInvoke();
  // onDestroy goes to behaviours that had their onCreate. The flag is cleared first, so a second
  // request or a nested one does not call it again.
  if (b->created_ && b->hasHook(kHookDestroy)) {
    b->created_ = false;
    guarded("onDestroy", *b, [&] { b->onDestroy(); });
  }
}

// Runs the last hooks and marks the subtree but deletes nothing, so each onDestroy can still reach
// the rest of the tree. An object's components come before its children's.
void World::destroyTree(SceneObject& object) {
  object.destroyPending_ = true;
  for (size_t i = 0; i < object.components_.size(); ++i) finishComponent(*object.components_[i]);
  for (size_t i = 0; i < object.children_.size(); ++i) destroyTree(*object.children_[i]);
}

void World::unlink(SceneObject& object) {
  auto& from = object.parent_ ? object.parent_->children_ : roots_;
  auto it = std::find_if(from.begin(), from.end(), [&](auto& c) { return c.get() == &object; });
  if (it == from.end()) return;
  // Taken out of the list before it is deleted, so its destructors meet a list that no longer
  // contains it.
  std::unique_ptr<SceneObject> owned = std::move(*it);
  from.erase(it);
  owned.reset();
}

void World::destroyImmediate(SceneObject& object) {
  Ref<SceneObject> alive(object);
  destroyTree(object);
  // An onDestroy may already have deleted the object.
  if (alive) unlink(object);
}

void World::destroyImmediate(Component& component) {
  Ref<Component> alive(component);
  finishComponent(component);
  if (!alive || !component.owner_) return;
  auto& list = component.owner_->components_;
  auto it = std::find_if(list.begin(), list.end(), [&](auto& c) { return c.get() == &component; });
  if (it != list.end()) {
    // The component is deleted at the end of this block, after the list has closed over its slot.
    std::unique_ptr<Component> owned = std::move(*it);
    list.erase(it);
  }
}

void World::clearScene() {
  // All the onDestroy hooks run first, while the whole scene is still there; then the roots are
  // deleted, last one first.
  for (size_t i = 0; i < roots_.size(); ++i) destroyTree(*roots_[i]);
  while (!roots_.empty()) {
    std::unique_ptr<SceneObject> last = std::move(roots_.back());
    roots_.pop_back();
  }
  destroyNow_.clear();
  delayedDestroys_ = {};
  starts_.clear();
  compactLists();
  forEachSystem([&](System& s) { s.sceneCleared(*this); });
}

// Called by a behaviour going away without the world's removal (its object
// deleted directly, or the world shutting down).
void World::forget(Behaviour& b) {
  // Removes what the world still holds for the behaviour: routines, hook slots and delayed calls.
  // No hooks are called, and a behaviour in no list is left alone by listRemove().
  stopRoutinesOf(b);
  listRemove(kFrameList, b);
  listRemove(kLateList, b);
  listRemove(kPhysicsList, b);
  for (uint32_t slot : b.invokes_) invoker_.cancel(slot);
  b.invokes_.clear();
}

// ---- routines

Ref<RoutineState> World::startRoutine(Behaviour& owner, Routine routine) {
  // From here the coroutine belongs to the world, so each way out has to destroy it or store it.
  auto handle = routine.release();
  if (!handle) return {};
  if (!owner.attached() || !owner.object().activeInHierarchy_) {
    log::error("startRoutine: '" + (owner.attached() ? owner.object().path() : std::string("?")) +
               "' is inactive; the routine was not started");
    handle.destroy();
    return {};
  }
  auto state = std::make_unique<RoutineState>();
  state->handle = handle;
  state->owner = Ref<Behaviour>(owner);
  state->clock = &time;
  // Set before the first resume, so code running inside the coroutine can find its state.
  handle.promise().state = state.get();
  RoutineState& s = *state;
  routines_.push_back(std::move(state));
  // Taken before resuming: a routine that ends without waiting is erased inside resumeRoutine(),
  // and the caller then gets an empty Ref.
  Ref<RoutineState> ref(s);
  resumeRoutine(s);
  return ref;
}

void World::resumeRoutine(RoutineState& s) {
  s.running = true;
  // Cleared so that the previous wait does not linger; the routine sets a new one when it next
  // waits.
  s.wait = RoutineState::Wait::none;
  s.handle.resume();
  s.running = false;
  if (s.handle.done()) s.finished = true;
  if (s.finished || s.stopRequested) {
    s.finished = true;
    // Looked up afresh, as the routine may have started or stopped others while it ran and changed
    // the list. After the erase, s no longer exists.
    auto it = std::find_if(routines_.begin(), routines_.end(), [&](auto& r) { return r.get() == &s; });
    if (it != routines_.end()) {
      s.handle.destroy();
      routines_.erase(it);
    }
  }
}

void World::stopRoutine(RoutineState& s) {
  // A coroutine cannot be destroyed while it is executing, so one that is stopped from inside its
  // own call is only marked, and resumeRoutine() finishes the job.
  if (s.running) {
    s.stopRequested = true;  // ends when it reaches its next wait
    return;
  }
  auto it = std::find_if(routines_.begin(), routines_.end(), [&](auto& r) { return r.get() == &s; });
  if (it == routines_.end()) return;
  // Out of the list before the handle is destroyed: that runs the destructors of the routine's
  // locals, which may start or stop other routines.
  std::unique_ptr<RoutineState> owned = std::move(*it);
  routines_.erase(it);
  owned->handle.destroy();
}

void World::stopRoutinesOf(const Behaviour& owner) {
  for (size_t i = routines_.size(); i-- > 0;) {
    // Stopping one routine may remove others as well, so the index is checked against the size
    // again.
    if (i >= routines_.size()) continue;
    RoutineState& s = *routines_[i];
    if (s.owner.get() == &owner) stopRoutine(s);
  }
}

void World::runRoutines() {
  // Routines started during this round wait for the next frame. The list's
  // memory is kept from frame to frame.
  std::vector<Ref<RoutineState>>& ready = readyRoutines_;
  ready.clear();
  // Collects Refs first, because resuming changes routines_. A routine stopped by an earlier one
  // in the round then shows up as an empty Ref and is skipped.
  for (auto& r : routines_)
    if (!r->running && r->ready(time.time, time.unscaledTime, time.frameCount)) ready.emplace_back(*r);
  for (auto& r : ready) {
    if (!r || r->running) continue;
    if (!r->owner) {
      stopRoutine(*r);
      continue;
    }
    resumeRoutine(*r);
  }
  ready.clear();
  // Routines whose behaviour is gone are dropped.
  for (size_t i = routines_.size(); i-- > 0;)
    if (i < routines_.size() && !routines_[i]->owner && !routines_[i]->running) stopRoutine(*routines_[i]);
}

size_t World::runningRoutines() const { return routines_.size(); }

}  // namespace engine
