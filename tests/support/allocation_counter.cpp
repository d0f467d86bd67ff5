/*
 * Counts heap allocations by replacing the global operator new and delete: each replaced new adds
 * one to a shared atomic before asking malloc or aligned_alloc for memory. The total never resets
 * and frees don't lower it, so a caller compares two readings. Under the address sanitizer the
 * replacements drop out and the total stays 0, which allocationsCounted() tells apart from a real
 * zero.
 */
#include "tests/support/allocation_counter.hpp"

#include <atomic>
#include <cstdlib>
#include <new>

// The address sanitizer brings its own operator new; there nothing is counted.
#if defined(__SANITIZE_ADDRESS__)
#define VONT_COUNT_ALLOCATIONS 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VONT_COUNT_ALLOCATIONS 0
#endif
#endif
#ifndef VONT_COUNT_ALLOCATIONS
#define VONT_COUNT_ALLOCATIONS 1
#endif

namespace {
constexpr bool kCounted = VONT_COUNT_ALLOCATIONS;
// Constant-initialized, so it is ready for allocations made by static constructors in other files.
std::atomic<uint64_t> g_allocations{0};

#if VONT_COUNT_ALLOCATIONS
void* allocate(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  // malloc(0) may return null, which would be taken for exhausted memory below.
  if (size == 0) size = 1;
  if (void* p = std::malloc(size)) return p;
  throw std::bad_alloc();
}

void* allocateAligned(std::size_t size, std::align_val_t align) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  const auto a = static_cast<std::size_t>(align);
  // Rounds the size up to a multiple of the alignment, as C11 aligned_alloc asks: 20 bytes at 16
  // become 32.
  if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
  throw std::bad_alloc();
}
#endif
}  // namespace

namespace testing_support {
uint64_t allocationsSoFar() { return g_allocations.load(std::memory_order_relaxed); }
bool allocationsCounted() { return kCounted; }
}  // namespace testing_support

#if VONT_COUNT_ALLOCATIONS
// Every form of the global operator new and delete, replaced for the program.
void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
// The exception must end here; leaving a noexcept function would terminate the program.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return allocate(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return allocate(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new(std::size_t size, std::align_val_t align) { return allocateAligned(size, align); }
void* operator new[](std::size_t size, std::align_val_t align) { return allocateAligned(size, align); }
// free() takes blocks from both malloc and aligned_alloc, so size and alignment can be ignored.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
#endif
