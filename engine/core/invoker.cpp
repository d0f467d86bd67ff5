/*
 * Keeps delayed calls in slots, with a due-ordered queue of entries pointing at them by index and
 * generation. A cancelled or fired slot goes to a free list, and its old queue entries stay behind
 * to be skipped when popped. The behaviour's own slot list is trimmed here only when a one-shot
 * call fires.
 */
#include "engine/core/invoker.hpp"

#include <algorithm>
#include <exception>

#include "engine/core/component.hpp"
#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "engine/core/type_registry.hpp"

namespace engine {

uint32_t Invoker::schedule(Behaviour& target, const MethodInfo& method, double due, float repeatRate) {
  uint32_t slot;
  if (!free_.empty()) {
    slot = free_.back();
    free_.pop_back();
  } else {
    slot = static_cast<uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  Slot& s = slots_[slot];
  s.target = Ref<Behaviour>(target);
  s.method = &method;
  s.rate = repeatRate;
  s.repeating = repeatRate > 0;
  s.live = true;
  ++s.generation;
  queue_.push({due, seq_++, slot, s.generation});
  ++live_;
  return slot;
}

void Invoker::release(uint32_t slot) {
  Slot& s = slots_[slot];
  if (!s.live) return;
  s.live = false;
  s.target.reset();
  ++s.generation;  // entries still queued for this slot are now stale
  free_.push_back(slot);
  --live_;
}

void Invoker::cancel(uint32_t slot) {
  if (slot < slots_.size()) release(slot);
}

void Invoker::run(double now) {
  // Entries queued during this round (repeats, new calls) wait for the next
  // frame, so a call fires at most once a frame.
  const uint64_t roundStart = seq_;
  std::vector<Entry> later;
  while (!queue_.empty() && queue_.top().due <= now + kDueTolerance) {
    Entry e = queue_.top();
    queue_.pop();
    if (e.seq >= roundStart) {
      later.push_back(e);
      continue;
    }
    Slot& s = slots_[e.slot];
    // A reused slot has a newer generation, so an entry left from its earlier call cannot fire the
    // new one.
    if (!s.live || s.generation != e.generation) continue;
    Behaviour* target = s.target.get();
    if (!target) {
      release(e.slot);
      continue;
    }
    const MethodInfo* method = s.method;
    if (s.repeating) {
      // Counted from the due time, not from now, so repeats don't drift: due 1.0 at rate 0.5, run
      // at 2.2, queues 1.5, which fires next frame.
      queue_.push({e.due + s.rate, seq_++, e.slot, s.generation});
    } else {
      // Freed before the call, so the method can schedule itself again.
      release(e.slot);
      std::erase(target->invokes_, e.slot);
    }
    try {
      method->call(*target, nullptr);
    } catch (const std::exception& ex) {
      log::error("delayed call " + method->name + " failed: " + ex.what());
    }
  }
  for (auto& e : later) queue_.push(e);
}

}  // namespace engine
