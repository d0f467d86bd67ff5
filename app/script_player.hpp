#pragma once
// Plays an input script against the run's clock.
//
// Headless runs count whole frames: a command due AT seconds into its part
// runs once ceil(AT / dt) frames of the part have passed, before the next
// frame, so it shows in the trace on that frame number whatever rounding the
// frame times carry. Windowed runs compare AT with the unscaled clock. A
// command due "@N" runs once N frames of its part have passed, in either.
//
// The first part is timed from the start of the run. Each later part begins on
// the frame on which its trace event is written (a scene loads, a download is
// done, a panel shows...), counting only events after the previous part began;
// until then its commands wait, while earlier parts play on.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/script.hpp"

namespace app {

class ScriptPlayer {
 public:
  // `frameTime`: the fixed frame time of a headless run; none for real time.
  ScriptPlayer(const Script& script, std::optional<double> frameTime);

  // A trace event was written; `frame` frames have run, `time` unscaled seconds passed.
  void eventWritten(const nlohmann::json& event, long long frame, double time);
  // Some part still waits for its event.
  bool waiting() const { return waitingPart_ < starts_.size(); }
  // Hands each command now due to `run`, part by part in time order. False
  // once a "quit" is due (the commands before it have run).
  bool play(long long frame, double time, const std::function<void(const ScriptCommand&)>& run);
  // No command is left to run.
  bool finished() const;

 private:
  struct Start {
    long long frame;
    double time;
  };
  bool due(const ScriptCommand& c, const Start& start, long long frame, double time) const;

  const Script& script_;
  std::optional<double> frameTime_;
  std::vector<size_t> next_;                 // per part: the next command to run
  std::vector<std::optional<Start>> starts_;  // per part: when it began
  size_t waitingPart_ = 1;                    // the next part whose scene is awaited
};

// The frame on which a moment AT seconds after a start falls, with frames of `dt`.
long long dueFrame(double at, double dt);

}  // namespace app
