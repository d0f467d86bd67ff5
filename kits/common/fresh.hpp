#pragma once
// Runtime state a behaviour owns but never copies: a copied behaviour (a
// template instance) starts with an empty one and builds its own when created.

#include <memory>

namespace kits {

template <class T>
class Fresh {
 public:
  Fresh() = default;
  Fresh(const Fresh&) {}
  Fresh& operator=(const Fresh&) { return *this; }
  Fresh(Fresh&&) = default;
  Fresh& operator=(Fresh&&) = default;

  T* get() const { return ptr_.get(); }
  T* operator->() const { return ptr_.get(); }
  T& operator*() const { return *ptr_; }
  explicit operator bool() const { return ptr_ != nullptr; }
  void reset(std::unique_ptr<T> p = nullptr) { ptr_ = std::move(p); }

 private:
  std::unique_ptr<T> ptr_;
};

}  // namespace kits
