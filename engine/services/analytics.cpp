/*
 * Traces progression events and appends them as JSON lines to a file that is opened when first
 * needed and then kept open. initialize marks the session and opens the file early;
 * progressionEvent opens it itself if necessary.
 */
#include "engine/services/analytics.hpp"

#include <chrono>
#include <ctime>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/log.hpp"
#include "engine/core/trace.hpp"
#include "engine/services/platform.hpp"

namespace engine::analytics {
namespace {
std::optional<std::filesystem::path> g_file;
std::ofstream g_out;
bool g_initialized = false;
bool g_warned = false;

std::string utcNow() {
  std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm tm{};
  gmtime_r(&now, &tm);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &tm);
  return text;
}

bool openFile() {
  if (g_out.is_open()) return true;
  std::filesystem::path f = file();
  std::error_code ec;
  // The error is not checked here, because a missing folder makes the open below fail, and that is
  // logged.
  std::filesystem::create_directories(f.parent_path(), ec);
  g_out.open(f, std::ios::app | std::ios::binary);
  if (!g_out) {
    log::error("analytics: cannot write '" + f.string() + "'");
    // A fresh stream drops the failed state, so the next event tries to open the file again.
    g_out = std::ofstream();
    return false;
  }
  return true;
}
}  // namespace

std::string_view name(Status s) {
  switch (s) {
    case Status::complete: return "complete";
    case Status::fail: return "fail";
    default: return "start";
  }
}

void initialize() {
  if (g_initialized) return;
  g_initialized = true;
  openFile();
}

bool initialized() { return g_initialized; }

void progressionEvent(Status status, std::string_view text) {
  trace::emit("analytics", {{"status", name(status)}, {"text", text}});
  if (!g_initialized && !g_warned) {
    // Warns once per session; shutdown resets the flag.
    g_warned = true;
    log::warning("analytics: an event was sent before the service was initialised");
  }
  if (!openFile()) return;
  nlohmann::json line = {{"time", utcNow()}, {"status", name(status)}, {"text", text}};
  g_out << line.dump() << '\n';
  // Flushing each line hands it to the system at once, so a later crash of the game does not lose
  // it.
  g_out.flush();
}

std::filesystem::path file() { return g_file ? *g_file : platform::persistentDataDir() / "analytics.jsonl"; }

void setFile(std::optional<std::filesystem::path> f) {
  // openFile returns early on an open stream, so without closing, events would keep going to the
  // old path.
  if (g_out.is_open()) g_out.close();
  g_file = std::move(f);
}

void shutdown() {
  if (g_out.is_open()) g_out.close();
  g_initialized = false;
  g_warned = false;
}

}  // namespace engine::analytics
