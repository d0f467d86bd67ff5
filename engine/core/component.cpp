#include "engine/core/component.hpp"

#include <algorithm>
#include <functional>
#include <mutex>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/core/type_registry.hpp"

namespace engine {

World& Component::world() const { return owner_ && owner_->world() ? *owner_->world() : World::current(); }

const TypeInfo* Component::typeInfo() const { return Registry::get().find(typeid(*this)); }

// ---- allocation

namespace {
// Blocks in 16-byte size classes up to kLargest, carved from 64 KiB chunks and
// kept on a free list per class once released. Memory stays with the pool for
// the life of the process. After many blocks have come back (objects removed
// in bulk), the free list is put back in address order before the next block
// is taken, so behaviours made one after another lie one after another again
// and the frame loop's visits walk memory forwards instead of at random. Under the address sanitizer every behaviour is a
// separate allocation, so that use after removal is still caught.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif
#else
constexpr bool kPooled = true;
#endif

constexpr std::size_t kGrain = 16;
constexpr std::size_t kLargest = 1024;
constexpr std::size_t kChunk = 64 * 1024;
// Chunks start on a cache line, so that a block's first bytes (its vtable and
// the flags the frame loop reads) and its own fields share as few lines as the
// block's size allows: with the heap's 16-byte alignment a 96-byte behaviour
// spans three lines for every other block instead of two.
constexpr std::size_t kCacheLine = 64;

class BlockPool {
 public:
  void* take(std::size_t size) {
    const std::size_t c = (size + kGrain - 1) / kGrain;
    std::lock_guard lock(mutex_);
    Class& k = classes_[c];
    if (k.returned >= kSortAfter && k.returned * 4 >= k.count) sortFreeList(k);
    if (!k.head) grow(c);
    Free* block = k.head;
    k.head = block->next;
    --k.count;
    if (k.returned > k.count) k.returned = k.count;
    return block;
  }
  void give(void* block, std::size_t size) noexcept {
    const std::size_t c = (size + kGrain - 1) / kGrain;
    std::lock_guard lock(mutex_);
    Class& k = classes_[c];
    auto* f = static_cast<Free*>(block);
    f->next = k.head;
    k.head = f;
    ++k.count;
    ++k.returned;
  }

 private:
  struct Free {
    Free* next;
  };
  struct Class {
    Free* head = nullptr;
    std::size_t count = 0;     // blocks on the free list
    std::size_t returned = 0;  // of those, given back since the list was last in address order
  };
  // A few blocks coming and going are served last in, first out (they are
  // still in the cache); a bulk return is sorted.
  static constexpr std::size_t kSortAfter = 256;

  void sortFreeList(Class& k) {
    scratch_.clear();
    for (Free* f = k.head; f; f = f->next) scratch_.push_back(f);
    std::sort(scratch_.begin(), scratch_.end(), std::less<Free*>());
    Free* head = nullptr;
    for (std::size_t i = scratch_.size(); i-- > 0;) {
      scratch_[i]->next = head;
      head = scratch_[i];
    }
    k.head = head;
    k.returned = 0;
  }
  void grow(std::size_t c) {
    const std::size_t blockSize = c * kGrain;
    char* chunk = static_cast<char*>(::operator new(kChunk, std::align_val_t(kCacheLine)));
    const std::size_t count = kChunk / blockSize;
    Class& k = classes_[c];
    // Linked in address order, so consecutive allocations are neighbours.
    for (std::size_t i = count; i-- > 0;) {
      auto* f = reinterpret_cast<Free*>(chunk + i * blockSize);
      f->next = k.head;
      k.head = f;
    }
    k.count += count;
  }
  std::mutex mutex_;
  Class classes_[kLargest / kGrain + 1] = {};
  std::vector<Free*> scratch_;
};

BlockPool& pool() {
  static BlockPool* p = new BlockPool;  // never destroyed: behaviours may outlive static destruction
  return *p;
}
}  // namespace

void* Behaviour::operator new(std::size_t size) {
  if (!kPooled || size > kLargest) return ::operator new(size);
  return pool().take(size);
}

void Behaviour::operator delete(void* block, std::size_t size) noexcept {
  if (!block) return;
  if (!kPooled || size > kLargest)
    ::operator delete(block, size);
  else
    pool().give(block, size);
}

Behaviour::~Behaviour() {
  if (attached() && object().world()) object().world()->forget(*this);
}

void Behaviour::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (attached() && object().world()) object().world()->behaviourEnabledChanged(*this);
}

// ---- delayed calls

namespace {
const MethodInfo* resolve(const Behaviour& b, std::string_view method, const char* what) {
  const TypeInfo* type = b.typeInfo();
  const MethodInfo* m = type ? type->findMethod(method) : nullptr;
  if (!m) {
    log::error(std::string(what) + ": " + (type ? type->name : std::string("an unregistered behaviour")) +
               " has no method '" + std::string(method) + "'" +
               (b.attached() ? " (on '" + b.object().path() + "')" : std::string()));
  } else if (m->takesArgument) {
    log::error(std::string(what) + ": " + type->name + "." + std::string(method) +
               " takes an argument and cannot be called later");
    return nullptr;
  }
  return m;
}
}  // namespace

void Behaviour::invoke(std::string_view method, float delay) {
  const MethodInfo* m = resolve(*this, method, "invoke");
  if (!m || !attached()) return;
  World& w = world();
  invokes_.push_back(w.invoker().schedule(*this, *m, w.time.time + std::max(0.0f, delay), 0));
}

void Behaviour::invokeRepeating(std::string_view method, float delay, float rate) {
  const MethodInfo* m = resolve(*this, method, "invokeRepeating");
  if (!m || !attached()) return;
  if (!(rate > 0)) {
    log::error("invokeRepeating: the rate of '" + std::string(method) + "' must be above 0");
    return;
  }
  World& w = world();
  invokes_.push_back(w.invoker().schedule(*this, *m, w.time.time + std::max(0.0f, delay), rate));
}

void Behaviour::cancelInvoke(std::string_view method) {
  if (!attached()) return;
  Invoker& inv = world().invoker();
  std::erase_if(invokes_, [&](uint32_t slot) {
    if (inv.method(slot)->name != method) return false;
    inv.cancel(slot);
    return true;
  });
}

void Behaviour::cancelInvoke() {
  if (!attached()) return;
  Invoker& inv = world().invoker();
  for (uint32_t slot : invokes_) inv.cancel(slot);
  invokes_.clear();
}

bool Behaviour::isInvoking(std::string_view method) const {
  if (!attached()) return false;
  Invoker& inv = world().invoker();
  return std::any_of(invokes_.begin(), invokes_.end(), [&](uint32_t slot) { return inv.method(slot)->name == method; });
}

bool Behaviour::isInvoking() const { return !invokes_.empty(); }

// ---- routines

Ref<RoutineState> Behaviour::startRoutine(Routine routine) {
  if (!attached()) {
    log::error("startRoutine: the behaviour is not on an object");
    return {};
  }
  return world().startRoutine(*this, std::move(routine));
}

void Behaviour::stopRoutine(const Ref<RoutineState>& routine) {
  if (routine && attached() && routine->owner.get() == this) world().stopRoutine(*routine);
}

void Behaviour::stopAllRoutines() {
  if (attached()) world().stopRoutinesOf(*this);
}

}  // namespace engine
