#pragma once
// Input scripts: one command a line, "AT COMMAND ARGS", AT in seconds from the
// start of the run; "#" starts a comment. See docs/runner.md.

#include <string>
#include <vector>

namespace app {

struct ScriptCommand {
  double at = 0;
  std::string name;               // press, release, axis, pointer, tap, call, network, pref-int, ...
  std::vector<std::string> args;
  int line = 0;
};

struct Script {
  std::vector<ScriptCommand> commands;  // in time order; equal times keep file order
};

// Parses `text`; on a bad line returns false and sets `error` ("line N: ...").
bool parseScript(const std::string& text, Script& out, std::string& error);

}  // namespace app
