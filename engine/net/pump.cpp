/*
 * Holds the list of unfinished requests and polls each one per update(), dropping those that are
 * done or no longer exist. Entries may be added while an update runs; they wait for the next one.
 */
#include "engine/net/pump.hpp"

#include <mutex>
#include <vector>

#include "engine/core/trace.hpp"

namespace engine::net {
namespace {
struct Entry {
  std::weak_ptr<detail::Pollable> weak;
  std::shared_ptr<detail::Pollable> strong;
};
std::mutex g_mutex;
std::vector<Entry> g_entries;

void add(Entry e) {
  if (World* world = World::currentOrNull()) world->system<NetSystem>();
  std::lock_guard lock(g_mutex);
  g_entries.push_back(std::move(e));
}
}  // namespace

void update() {
  // The list is taken out and polled without the lock, because a callback may start a request, and
  // add() locks the same non-recursive mutex.
  std::vector<Entry> entries;
  {
    std::lock_guard lock(g_mutex);
    entries.swap(g_entries);
  }
  std::vector<Entry> still;
  for (auto& e : entries) {
    // Holds a tracked request alive for the length of its poll.
    auto p = e.strong ? e.strong : e.weak.lock();
    if (p && !p->poll()) still.push_back(std::move(e));
  }
  std::lock_guard lock(g_mutex);
  // Requests started by a callback during the polls were added meanwhile.
  still.insert(still.end(), std::make_move_iterator(g_entries.begin()), std::make_move_iterator(g_entries.end()));
  g_entries.swap(still);
}

namespace detail {
void track(std::weak_ptr<Pollable> p) { add({std::move(p), nullptr}); }
void keep(std::shared_ptr<Pollable> p) { add({p, p}); }

void traceState(const std::string& url, const char* state, nlohmann::json extra) {
  extra["url"] = url;
  extra["state"] = state;
  trace::emit("download", std::move(extra));
}
}  // namespace detail
}  // namespace engine::net
