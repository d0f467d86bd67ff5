#pragma once
// The engine's log: info, warning and error lines, sent to every registered sink.
// With no sink registered, lines go to standard error.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::log {

enum class Level { info, warning, error };

using Sink = std::function<void(Level, std::string_view)>;

void info(std::string_view text);
void warning(std::string_view text);
void error(std::string_view text);
void write(Level level, std::string_view text);

// Returns an id for removeSink. Sinks are called on the thread that logs.
int addSink(Sink sink);
void removeSink(int id);

// Collects every line logged while it lives; for tests and tools.
class Capture {
 public:
  Capture();
  ~Capture();
  Capture(const Capture&) = delete;
  Capture& operator=(const Capture&) = delete;

  struct Line {
    Level level;
    std::string text;
  };
  const std::vector<Line>& lines() const { return lines_; }
  bool contains(std::string_view fragment) const;
  bool hasError() const;
  int count(std::string_view fragment) const;
  void clear() { lines_.clear(); }

 private:
  std::vector<Line> lines_;
  int id_;
};

}  // namespace engine::log
