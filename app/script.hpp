#pragma once
// Input scripts: one command a line, "AT COMMAND ARGS", AT in seconds from the
// start of the run; "#" starts a comment. A line "on scene NAME" (or "on EVENT
// KEY=VALUE...") starts a part whose times count from the frame on which that
// scene loaded (that trace event was written) after the previous part began. AT may also be "@N", N whole frames into the part;
// "start KEY VALUE" lines set up the run (recordings write them). See
// docs/runner.md.

#include <optional>
#include <utility>
#include <string>
#include <vector>

namespace app {

// What a part of a script waits for: a trace event of this name whose fields
// have these values (as text: "MainMenu", "true", "2").
struct ScriptWait {
  std::string event;
  std::vector<std::pair<std::string, std::string>> fields;
  bool operator==(const ScriptWait&) const = default;
};

struct ScriptCommand {
  double at = 0;                   // seconds into its part
  std::optional<long long> frame;  // "@N": N frames into its part instead
  std::string name;               // press, release, axis, pointer, tap, call, network, pref-int, ...
  std::vector<std::string> args;
  int line = 0;
  size_t part = 0;  // 0: timed from the start of the run; N: from the event of waits[N - 1]
};

struct Script {
  std::vector<ScriptCommand> commands;  // by part, then in time order; equal times keep file order
  std::vector<ScriptWait> waits;        // the event each part after the first waits for
  // "start KEY VALUE..." lines: how the run starts (seed, scene, preferences...),
  // applied before the first scene loads, over the command line's options.
  std::vector<std::vector<std::string>> start;
};

// Parses `text`; on a bad line returns false and sets `error` ("line N: ...").
bool parseScript(const std::string& text, Script& out, std::string& error);

}  // namespace app
