#pragma once
// The C library's heap, set up for a frame loop. Left to itself glibc hands
// memory above its trim threshold back to the system at every free and the
// graphics driver's per-frame buffers (hundreds of 64 KiB blocks) are then
// faulted in again every frame; with this the heap keeps what it has grown to.
// It also frees small blocks without glibc's deferred "fast" lists, which made
// freeing a big parsed file cost as much as parsing it.
// Call once at start-up, before anything big is allocated.

namespace engine {

void keepHeapBetweenFrames();

}  // namespace engine
