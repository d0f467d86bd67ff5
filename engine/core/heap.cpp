#include "engine/core/heap.hpp"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {

void keepHeapBetweenFrames() {
#if defined(__GLIBC__)
  // Blocks up to 64 MiB come from the heap rather than from their own mapping,
  // the heap keeps up to 256 MiB of free space at its top instead of trimming
  // it, and grows 16 MiB at a time.
  mallopt(M_MMAP_THRESHOLD, 64 << 20);
  mallopt(M_TRIM_THRESHOLD, 256 << 20);
  mallopt(M_TOP_PAD, 16 << 20);
#endif
}

}  // namespace engine
