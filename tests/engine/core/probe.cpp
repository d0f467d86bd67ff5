/*
 * Implements the journal that test behaviours write to and the dispatch that feeds it. A hook or
 * named method calls ran, which first appends an entry to the one shared journal and then runs the
 * action a test attached under that name. Tests read the entries back as lines, frames or counts,
 * in the order they were added.
 */
#include "tests/engine/core/probe.hpp"

#include "engine/data/registry.hpp"

namespace coretest {

Journal& Journal::shared() {
  static Journal journal;
  return journal;
}

void Journal::add(const std::string& label, const std::string& what) {
  // With no current world the entry is still kept, stamped with frame 0 and time 0.
  engine::World* w = engine::World::currentOrNull();
  entries_.push_back({label, what, w ? w->time.frameCount : 0, w ? w->time.time : 0});
}

std::vector<std::string> Journal::lines(const std::vector<std::string>& only) const {
  std::vector<std::string> out;
  for (auto& e : entries_) {
    // An empty filter accepts every entry.
    bool wanted = only.empty();
    for (auto& o : only) wanted = wanted || o == e.what;
    if (wanted) out.push_back(e.label + "." + e.what);
  }
  return out;
}

std::vector<int64_t> Journal::frames(const std::string& label, const std::string& what) const {
  std::vector<int64_t> out;
  for (auto& e : entries_)
    if (e.label == label && e.what == what) out.push_back(e.frame);
  return out;
}

int Journal::count(const std::string& label, const std::string& what) const {
  return static_cast<int>(frames(label, what).size());
}

void Probe::ran(const std::string& what) {
  Journal::shared().add(label, what);
  if (auto it = actions.find(what); it != actions.end() && it->second) {
    Action action = it->second;  // the action may replace itself
    action(*this);
  }
}

ENGINE_REGISTER(Probe, engine::Behaviour, "CoreProbe") {
  type.field("label", &Probe::label)
      .field("target", &Probe::target)
      .field("buddy", &Probe::buddy)
      .field("targets", &Probe::targets)
      .method("Fire", &Probe::Fire)
      .method("Again", &Probe::Again)
      .method("Take", &Probe::Take);
}

ENGINE_REGISTER(Quiet, engine::Behaviour, "CoreQuiet") { type.field("value", &Quiet::value); }

}  // namespace coretest
