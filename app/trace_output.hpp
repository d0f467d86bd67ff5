#pragma once
// Where the run's trace goes (a file, or standard output for "-"), and the
// log lines that join it.

#include <fstream>
#include <string>

#include "engine/core/log.hpp"

namespace app {

// Writes every trace event as one JSON line while it lives.
class TraceOutput {
 public:
  TraceOutput() = default;
  ~TraceOutput();
  TraceOutput(const TraceOutput&) = delete;
  TraceOutput& operator=(const TraceOutput&) = delete;
  bool open(const std::string& target);

 private:
  std::ofstream file_;
  bool active_ = false;
};

// Sends log lines to standard error and, as "log" and "error" events, to the
// trace; a line the same as the one before it is left out.
class LogToTrace {
 public:
  LogToTrace();
  ~LogToTrace();
  LogToTrace(const LogToTrace&) = delete;
  LogToTrace& operator=(const LogToTrace&) = delete;

 private:
  int sink_;
  engine::log::Level lastLevel_ = engine::log::Level::info;
  std::string lastText_;
};

}  // namespace app
