#pragma once
// The ids of one file's objects and the objects they name, for references.
//
// A file of tens of thousands of objects adds an id for most of them and
// looks one up for every reference, in no useful order. The table is one
// block of slots (the id's hash, where its text is, the object), at most half
// full, with the texts of the ids one after the other in another block: adding
// or finding an id reads one slot, or a few next to each other, and the text
// only when the hashes match. A node-based map read a node or two scattered
// over the heap for each, and a 50,000-object load spent about a quarter of
// its time waiting for them.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SceneObject;

class IdTable {
 public:
  // Adds `id` for `object` (not null); false, and nothing added, when the id
  // is there already.
  bool add(std::string_view id, SceneObject* object);
  // The object of `id`, or null.
  SceneObject* find(std::string_view id) const;
  size_t size() const { return count_; }

 private:
  struct Slot {
    uint64_t hash = 0;
    uint32_t textAt = 0;
    uint32_t length = 0;
    SceneObject* object = nullptr;  // null: an empty slot
  };
  static uint64_t hashOf(std::string_view id);
  std::string_view textOf(const Slot& s) const { return std::string_view(text_).substr(s.textAt, s.length); }
  void grow();

  std::vector<Slot> slots_;  // a power of two of them, or none
  std::string text_;
  size_t count_ = 0;
};

}  // namespace engine
