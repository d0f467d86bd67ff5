#pragma once
// Weak references to engine objects. Every scene object and component is
// Trackable; a Ref<T> reads as empty once its target has been destroyed, so a
// reader never sees a dangling pointer.

#include <memory>
#include <type_traits>
#include <unordered_map>

namespace engine {

class Trackable {
 public:
  Trackable() : alive_(std::make_shared<bool>(true)) {}
  // A copy is a new object with a life of its own.
  Trackable(const Trackable&) : alive_(std::make_shared<bool>(true)) {}
  Trackable& operator=(const Trackable&) { return *this; }
  virtual ~Trackable() { *alive_ = false; }

  const std::shared_ptr<bool>& aliveToken() const { return alive_; }

 private:
  std::shared_ptr<bool> alive_;
};

// Originals to copies, when a tree is copied: references into the copied tree
// are moved onto the copy.
using RefRemap = std::unordered_map<const Trackable*, Trackable*>;

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : ptr_(target), alive_(target ? target->aliveToken() : nullptr) {}
  Ref(T& target) : Ref(&target) {}
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(const Ref<U>& other) : Ref(other.get()) {}

  T* get() const { return alive_ && *alive_ ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  operator T*() const { return get(); }

  void reset() {
    ptr_ = nullptr;
    alive_.reset();
  }
  // Same target, or both empty.
  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

  template <class U>
  Ref<U> as() const {
    return Ref<U>(dynamic_cast<U*>(get()));
  }

 private:
  T* ptr_ = nullptr;
  std::shared_ptr<bool> alive_;
};

}  // namespace engine
