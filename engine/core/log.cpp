/*
 * Fans each line out to a shared list of sinks guarded by one mutex. Writers copy the list under
 * the lock and call the copies after releasing it, and a capture is simply a sink that stores
 * lines for as long as it exists.
 */
#include "engine/core/log.hpp"

#include <cstdio>
#include <mutex>

namespace engine::log {
namespace {

struct Registry {
  std::mutex mutex;
  std::vector<std::pair<int, Sink>> sinks;
  int nextId = 1;
};

Registry& registry() {
  // Built on first use, so code running during static initialisation can log too.
  static Registry r;
  return r;
}

const char* prefix(Level level) {
  switch (level) {
    case Level::info: return "info";
    case Level::warning: return "warning";
    case Level::error: return "error";
  }
  return "?";
}

}  // namespace

void write(Level level, std::string_view text) {
  auto& r = registry();
  // Calling sinks outside the lock lets a sink log, add or remove sinks without deadlocking on the
  // mutex.
  std::vector<Sink> sinks;
  {
    std::lock_guard lock(r.mutex);
    sinks.reserve(r.sinks.size());
    for (auto& [id, sink] : r.sinks) sinks.push_back(sink);
  }
  if (sinks.empty()) {
    std::fprintf(stderr, "[%s] %.*s\n", prefix(level), static_cast<int>(text.size()), text.data());
    return;
  }
  for (auto& sink : sinks) sink(level, text);
}

void info(std::string_view text) { write(Level::info, text); }
void warning(std::string_view text) { write(Level::warning, text); }
void error(std::string_view text) { write(Level::error, text); }

int addSink(Sink sink) {
  auto& r = registry();
  std::lock_guard lock(r.mutex);
  int id = r.nextId++;
  r.sinks.emplace_back(id, std::move(sink));
  return id;
}

void removeSink(int id) {
  auto& r = registry();
  std::lock_guard lock(r.mutex);
  std::erase_if(r.sinks, [id](auto& entry) { return entry.first == id; });
}

// The sink holds this object's address, which is why a capture cannot be copied.
Capture::Capture()
    : id_(addSink([this](Level level, std::string_view text) { lines_.push_back({level, std::string(text)}); })) {}

Capture::~Capture() { removeSink(id_); }

bool Capture::contains(std::string_view fragment) const { return count(fragment) > 0; }

// Counts matching lines, not occurrences: a line holding the fragment twice adds one.
int Capture::count(std::string_view fragment) const {
  int n = 0;
  for (auto& line : lines_)
    if (line.text.find(fragment) != std::string::npos) ++n;
  return n;
}

bool Capture::hasError() const {
  for (auto& line : lines_)
    if (line.level == Level::error) return true;
  return false;
}

}  // namespace engine::log
