#pragma once
// The baseline of the frame-hook benchmarks: objects called through a base
// pointer, with no engine around them, allocated one after another, each call
// doing the hooks' work (a multiply-add on the object's own field).
//
// The class doing the work is defined in plain_objects.cpp, out of the
// caller's sight. With it in view the compiler knows it is the only class
// behind the base pointer and writes the work into the loop: no call, not even
// the read of the object's vtable, which no engine loop can match.

#include <cstddef>
#include <memory>
#include <vector>

namespace bench {

class PlainObject {
 public:
  virtual ~PlainObject() = default;
  virtual void tick() = 0;
};

// `count` objects of `size` bytes, made one after another: 16 (a vtable
// pointer and the field, as small as such an object gets) or 88 (the size of
// a behaviour with one 8-byte field, the field last).
std::vector<std::unique_ptr<PlainObject>> makePlainObjects(int count, std::size_t size);

}  // namespace bench
