/*
 * Runs the commands of a parsed script when their time comes, keeping for each part a cursor into
 * the shared command list and the moment the part began. eventWritten starts the next waiting
 * part, play runs what is due in the parts begun so far, and finished looks at the cursors alone.
 * The script is held by reference and must outlive the player.
 */
#include "app/script_player.hpp"

#include <cmath>

#include "engine/core/time.hpp"

namespace app {

// With the margin, 0.06 / 0.02 gives frame 3 rather than 4; 0.05 / 0.02 = 2.5 still rounds up to
// 3.
long long dueFrame(double at, double dt) {
  // at / dt can land a hair above a whole number (0.06 / 0.02 = 3.0000000000000004).
  return static_cast<long long>(std::ceil(at / dt - 1e-9));
}

ScriptPlayer::ScriptPlayer(const Script& script, std::optional<double> frameTime)
    : script_(script), frameTime_(frameTime), next_(script.waits.size() + 1), starts_(script.waits.size() + 1) {
  starts_[0] = Start{0, 0};
  // Commands are grouped by part: each part's cursor starts at its first command.
  size_t i = 0;
  // A part without commands gets the index of a later part's command, or the end; the part check
  // in play and finished then treats it as empty.
  for (size_t part = 0; part < next_.size(); ++part) {
    while (i < script_.commands.size() && script_.commands[i].part < part) ++i;
    next_[part] = i;
  }
}

void ScriptPlayer::eventWritten(const nlohmann::json& event, long long frame, double time) {
  if (!waiting()) return;
  const ScriptWait& wait = script_.waits[waitingPart_ - 1];
  if (event.value("event", "") != wait.event) return;
  for (auto& [key, value] : wait.fields) {
    auto it = event.find(key);
    if (it == event.end() || (it->is_string() ? it->get<std::string>() : it->dump()) != value) return;
  }
  // One event starts at most one part, even if the next wait would match it too.
  starts_[waitingPart_++] = Start{frame, time};
}

bool ScriptPlayer::due(const ScriptCommand& c, const Start& start, long long frame, double time) const {
  if (c.frame) return start.frame + *c.frame <= frame;
  if (frameTime_) return start.frame + dueFrame(c.at, *frameTime_) <= frame;
  return start.time + c.at <= time + engine::kDueTolerance;
}

bool ScriptPlayer::play(long long frame, double time, const std::function<void(const ScriptCommand&)>& run) {
  for (size_t part = 0; part < next_.size(); ++part) {
    if (!starts_[part]) break;  // later parts begin later still
    size_t& i = next_[part];
    while (i < script_.commands.size() && script_.commands[i].part == part &&
           due(script_.commands[i], *starts_[part], frame, time)) {
      const ScriptCommand& c = script_.commands[i++];
      if (c.name == "quit") return false;
      run(c);
    }
  }
  return true;
}

bool ScriptPlayer::finished() const {
  for (size_t part = 0; part < next_.size(); ++part) {
    size_t i = next_[part];
    if (i < script_.commands.size() && script_.commands[i].part == part) return false;
  }
  return true;
}

}  // namespace app
