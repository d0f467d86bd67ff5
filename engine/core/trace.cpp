/*
 * Passes each event, stamped by the installed clock, to the one installed writer; a single mutex
 * guards both, and Capture puts its own writer in front of the previous one.
 */
#include "engine/core/trace.hpp"

#include <mutex>

namespace engine::trace {
namespace {
std::mutex writerMutex;
Writer writer;
Clock clock;
}  // namespace

void emit(std::string_view event, nlohmann::json fields) {
  // Held while the clock and the writer run, so neither may call back into the trace: the mutex is
  // not recursive.
  std::lock_guard lock(writerMutex);
  if (!writer) return;
  nlohmann::json line = nlohmann::json::object();
  auto [t, frame] = clock ? clock() : std::pair<double, long long>{0.0, 0};
  line["t"] = t;
  line["frame"] = frame;
  line["event"] = event;
  // Written last, so a field named "t", "frame" or "event" replaces the stamp.
  for (auto& [key, value] : fields.items()) line[key] = value;
  writer(line);
}

void objective(int level, int index) { emit("objective", {{"level", level}, {"index", index}}); }

bool enabled() {
  std::lock_guard lock(writerMutex);
  return static_cast<bool>(writer);
}

void setWriter(Writer w) {
  std::lock_guard lock(writerMutex);
  writer = std::move(w);
}

Writer currentWriter() {
  std::lock_guard lock(writerMutex);
  return writer;
}

void setClock(Clock c) {
  std::lock_guard lock(writerMutex);
  clock = std::move(c);
}

Capture::Capture() : previous_(currentWriter()) {
  setWriter([this](const nlohmann::json& line) {
    events_.push_back(line);
    if (previous_) previous_(line);
  });
}

// Captures that overlap must end in reverse order, or a dead one's writer is put back.
Capture::~Capture() { setWriter(previous_); }

std::vector<nlohmann::json> Capture::named(std::string_view event) const {
  std::vector<nlohmann::json> out;
  for (auto& e : events_)
    if (e["event"] == event) out.push_back(e);
  return out;
}

}  // namespace engine::trace
