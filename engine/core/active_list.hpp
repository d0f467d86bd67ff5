#pragma once
// The enabled behaviours of one kind on active objects of a world, in a dense
// list kept up to date as they are activated and deactivated. Code that visits
// every one of them each frame (the renderer's meshes, the UI's canvases, the
// minimap's markers) reads the list instead of walking the scene tree.
//
// A listed behaviour (ListedBehaviour below) joins in its onActivate, leaves
// in its onDeactivate and, should it be deleted without being deactivated, in
// its destructor. Removal moves the last entry into the hole, so the order is the
// order of activation with those moves; callers that need the scene's order
// for ties sort by treeOrderBefore().

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/world.hpp"

namespace engine {

// Where a behaviour sits in its list; a copied behaviour is not listed.
class ListSlot {
 public:
  ListSlot() = default;
  ListSlot(const ListSlot&) {}
  ListSlot& operator=(const ListSlot&) { return *this; }
  bool listed() const { return index_ >= 0; }

 private:
  template <class T>
  friend class ActiveList;
  int32_t index_ = -1;
};

template <class T>
class ActiveList : public System {
 public:
  // It works in no step of the frame; its place is only a name.
  static constexpr SystemOrder order = SystemOrder::kInput;
  explicit ActiveList(World&) {}
  static ActiveList& of(World& world) { return world.system<ActiveList>(); }

  std::span<T* const> items() const { return items_; }
  size_t size() const { return items_.size(); }

  void add(T& item, ListSlot& slot) {
    if (slot.listed()) return;
    slot.index_ = static_cast<int32_t>(items_.size());
    items_.push_back(&item);
    slots_.push_back(&slot);
  }
  void remove(ListSlot& slot) {
    if (!slot.listed()) return;
    const auto at = static_cast<size_t>(slot.index_);
    items_[at] = items_.back();
    slots_[at] = slots_.back();
    slots_[at]->index_ = static_cast<int32_t>(at);
    items_.pop_back();
    slots_.pop_back();
    slot.index_ = -1;
  }

 private:
  std::vector<T*> items_;
  std::vector<ListSlot*> slots_;
};

// A behaviour that is in the world's ActiveList<T> while it is enabled on an
// active object: class T : public ListedBehaviour<T>. A T that overrides
// onActivate or onDeactivate calls these first.
template <class T>
class ListedBehaviour : public Behaviour {
 public:
  ~ListedBehaviour() override { leave(); }
  void onActivate() override {
    if (attached() && object().world()) ActiveList<T>::of(*object().world()).add(static_cast<T&>(*this), slot_);
  }
  void onDeactivate() override { leave(); }

 private:
  void leave() {
    if (slot_.listed() && attached() && object().world()) ActiveList<T>::of(*object().world()).remove(slot_);
  }
  ListSlot slot_;
};

// Whether `a` comes before `b` in a depth-first walk of the scene (a parent
// before its children, earlier siblings first). Objects of different worlds
// or detached trees compare by their roots' addresses.
bool treeOrderBefore(const SceneObject& a, const SceneObject& b);

}  // namespace engine
