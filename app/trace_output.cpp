/*
 * Connects the engine's trace and log to the run's outputs: while these objects live, events go to
 * the chosen stream as JSON lines, and log lines become events too.
 */
#include "app/trace_output.hpp"

#include <iostream>

#include "engine/core/log.hpp"
#include "engine/core/trace.hpp"

namespace app {

bool TraceOutput::open(const std::string& target) {
  std::ostream* out = &std::cout;
  if (target != "-") {
    file_.open(target, std::ios::out | std::ios::trunc);
    if (!file_) return false;
    out = &file_;
  }
  // The writer keeps a pointer that may lead to file_, so it must be gone before this object is;
  // the destructor removes it.
  engine::trace::setWriter([out](const nlohmann::json& event) {
    *out << event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    out->flush();
  });
  active_ = true;
  return true;
}

TraceOutput::~TraceOutput() {
  if (active_) engine::trace::setWriter({});
}

LogToTrace::LogToTrace() {
  sink_ = engine::log::addSink([this](engine::log::Level level, std::string_view text) {
    // A line logged again and again (every frame of a download) goes out once.
    if (level == lastLevel_ && text == lastText_) return;
    lastLevel_ = level;
    lastText_ = text;
    // Indexed by the numeric level, so the order must follow the enum.
    static constexpr const char* names[] = {"info", "warning", "error"};
    std::cerr << "[" << names[static_cast<int>(level)] << "] " << text << '\n';
    engine::trace::emit(level == engine::log::Level::error ? "error" : "log", {{"text", text}});
  });
}

LogToTrace::~LogToTrace() { engine::log::removeSink(sink_); }

}  // namespace app
