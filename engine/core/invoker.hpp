#pragma once
// Delayed and repeating calls by method name, due on the scaled clock. Each is
// O(log n) to schedule and to fire; calls fire in due-time order, and calls
// due at the same time in the order they were scheduled. A call fires at most
// once per frame.

#include <cstdint>
#include <queue>
#include <vector>

#include "engine/core/ref.hpp"

namespace engine {

class Behaviour;
struct MethodInfo;

class Invoker {
 public:
  // Returns the slot, which the behaviour keeps to cancel the call.
  uint32_t schedule(Behaviour& target, const MethodInfo& method, double due, float repeatRate);
  void cancel(uint32_t slot);
  bool pending(uint32_t slot) const { return slot < slots_.size() && slots_[slot].live; }
  const MethodInfo* method(uint32_t slot) const { return slots_[slot].method; }
  // Fires every call due at `now`.
  void run(double now);
  size_t size() const { return live_; }

 private:
  struct Slot {
    Ref<Behaviour> target;
    const MethodInfo* method = nullptr;
    float rate = 0;
    bool repeating = false;
    bool live = false;
    uint32_t generation = 0;
  };
  struct Entry {
    double due;
    uint64_t seq;
    uint32_t slot;
    uint32_t generation;
    bool operator>(const Entry& o) const { return due != o.due ? due > o.due : seq > o.seq; }
  };
  void release(uint32_t slot);

  std::vector<Slot> slots_;
  std::vector<uint32_t> free_;
  std::priority_queue<Entry, std::vector<Entry>, std::greater<>> queue_;
  uint64_t seq_ = 0;
  size_t live_ = 0;
};

}  // namespace engine
