#pragma once
// The trace: one JSON object per event (scene loads, log lines, analytics, adverts,
// opened URLs, store flushes, downloads, object dumps, screenshots). The runner
// installs a writer; without one, events are dropped. Every event gets "t" (scaled
// game seconds), "frame" and "event" added from the current world's clock.

#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine::trace {

using Writer = std::function<void(const nlohmann::json&)>;

// Adds "t", "frame" and "event" to `fields` and hands it to the writer.
void emit(std::string_view event, nlohmann::json fields = nlohmann::json::object());

// A level's objective chain moved on: {"event": "objective", "level": the
// level's number (1 for the first), "index": the objective now active, which
// is also how many are done (the level's objective count once all are)}.
void objective(int level, int index);

bool enabled();
void setWriter(Writer writer);  // an empty writer turns the trace off
Writer currentWriter();

// Where "t" and "frame" come from; the world installs itself.
using Clock = std::function<std::pair<double, long long>()>;
void setClock(Clock clock);

// Collects every event emitted while it lives; for tests.
class Capture {
 public:
  Capture();
  ~Capture();
  Capture(const Capture&) = delete;
  Capture& operator=(const Capture&) = delete;
  const std::vector<nlohmann::json>& events() const { return events_; }
  std::vector<nlohmann::json> named(std::string_view event) const;

 private:
  std::vector<nlohmann::json> events_;
  Writer previous_;
};

}  // namespace engine::trace
