/*
 * A hash table with linear probing: a search steps on from the hash's slot, wrapping round, until
 * it meets the id or an empty slot. Growing before an insert keeps empty slots available, so the
 * searches end.
 */
#include "engine/data/id_table.hpp"

#include <functional>
#include <stdexcept>

namespace engine {

uint64_t IdTable::hashOf(std::string_view id) { return std::hash<std::string_view>{}(id); }

bool IdTable::add(std::string_view id, SceneObject* object) {
  // With 64 slots the 32nd id still fits (64 > 64 is false) and the 33rd doubles the table. An
  // empty table grows here too, before the mask is taken.
  if ((count_ + 1) * 2 > slots_.size()) grow();
  if (text_.size() + id.size() > UINT32_MAX) throw std::length_error("the ids of one file hold more than 4 GiB of text");
  const uint64_t hash = hashOf(id);
  const size_t mask = slots_.size() - 1;
  for (size_t i = hash & mask;; i = (i + 1) & mask) {
    Slot& s = slots_[i];
    if (!s.object) {
      s = {hash, static_cast<uint32_t>(text_.size()), static_cast<uint32_t>(id.size()), object};
      text_.append(id);
      ++count_;
      return true;
    }
    if (s.hash == hash && textOf(s) == id) return false;
  }
}

SceneObject* IdTable::find(std::string_view id) const {
  if (slots_.empty()) return nullptr;
  const uint64_t hash = hashOf(id);
  const size_t mask = slots_.size() - 1;
  for (size_t i = hash & mask;; i = (i + 1) & mask) {
    const Slot& s = slots_[i];
    if (!s.object) return nullptr;
    if (s.hash == hash && textOf(s) == id) return s.object;
  }
}

void IdTable::grow() {
  std::vector<Slot> old = std::move(slots_);
  slots_.assign(old.empty() ? 64 : old.size() * 2, Slot{});
  const size_t mask = slots_.size() - 1;
  // Ids are already distinct, so finding a free slot is enough.
  for (const Slot& s : old) {
    if (!s.object) continue;
    size_t i = s.hash & mask;
    while (slots_[i].object) i = (i + 1) & mask;
    slots_[i] = s;
  }
}

}  // namespace engine
