/*
 * Turns the text of an input script into sorted commands, the waits that open its parts, and start
 * settings. Each line loses its comment, is split into words and is then handled by its first
 * word: "on" opens a new part, "start" stores a setting, anything else must be a time followed by
 * a command. Argument counts are checked before the arguments themselves, so the later checks can
 * index them. Results gather in local vectors and reach the caller's Script only after the last
 * line has passed, so a failed parse leaves it as it was.
 */
#include "app/script.hpp"

#include "app/numbers.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>

namespace app {
namespace {
// Splits on spaces; "double quotes" keep spaces inside one word. `ends`
// receives where each word ends in the line.
bool tokenize(const std::string& line, std::vector<std::string>& out, std::vector<size_t>& ends) {
  // A quote only switches the mode and is dropped, so a"b c"d is the single word ab cd.
  std::string word;
  bool quoted = false, any = false;
  for (size_t i = 0; i < line.size(); ++i) {
    char c = line[i];
    if (c == '"') {
      quoted = !quoted;
      // Marks a word even when nothing stands between the quotes, so "" yields an empty argument
      // instead of vanishing.
      any = true;
    } else if (!quoted && (c == ' ' || c == '\t' || c == '\r')) {
      if (any) {
        out.push_back(word);
        ends.push_back(i);
      }
      word.clear();
      any = false;
    } else {
      word += c;
      any = true;
    }
  }
  if (any) {
    out.push_back(word);
    ends.push_back(line.size());
  }
  return !quoted;
}

std::string trim(const std::string& s) {
  size_t a = s.find_first_not_of(" \t\r"), b = s.find_last_not_of(" \t\r");
  return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

// Switches on quotes just as tokenize does, so a # inside a quoted value stays.
std::string stripComment(const std::string& line) {
  bool quoted = false;
  for (size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '"') quoted = !quoted;
    if (line[i] == '#' && !quoted) return line.substr(0, i);
  }
  return line;
}

// Number of arguments each command takes: {min, max}; -1 for "the rest".
const std::map<std::string, std::pair<int, int>>& arities() {
  // Counts are of the words after the time and the command name. A new command must be listed
  // here, as parseScript rejects a name it does not find.
  static const std::map<std::string, std::pair<int, int>> a = {
      {"press", {1, 1}},      {"release", {1, 1}},    {"axis", {2, 3}},       {"tap", {1, -1}},
      {"call", {2, -1}},      {"network", {1, 1}},    {"pref-int", {2, 2}},   {"pref-float", {2, 2}},
      {"pref-text", {2, -1}}, {"dump", {1, -1}},      {"screenshot", {1, 1}}, {"quit", {0, 0}},
      {"pointer", {4, 4}},    {"frame-time", {1, 1}}, {"screen", {2, 2}},
      {"delta-axis", {2, 2}},
  };
  return a;
}

bool isNumber(const std::string& s) { return floatNumber(s).has_value(); }

// A frame number or a seed: digits only.
template <class N>
bool frameNumber(const std::string& s, N& n) {
  // from_chars stops at the first character that is not a digit, so 12a is caught by ptr falling
  // short of the end, and a number too large for N by ec. The minus sign needs its own test
  // because a signed N would accept it.
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
  return !s.empty() && s[0] != '-' && ec == std::errc() && ptr == s.data() + s.size();
}

// "start KEY VALUE...": what a recording needs to start as it did.
bool startLine(const std::vector<std::string>& words, std::string& error) {
  static const std::map<std::string, size_t> values = {{"seed", 1},     {"scene", 1},     {"platform", 1},
                                                       {"network", 1},  {"pref-int", 2},  {"pref-float", 2},
                                                       {"pref-text", 2}};
  auto it = words.size() > 1 ? values.find(words[1]) : values.end();
  if (it == values.end()) return error = "expected 'start seed|scene|platform|network|pref-int|pref-float|pref-text ...'", false;
  size_t given = words.size() - 2;
  // For "start pref-int lives 3" given is 2, an exact match. pref-text may have more words, which
  // parseScript later joins into one value.
  if (given < it->second || (words[1] != "pref-text" && given > it->second))
    return error = "'start " + words[1] + "' takes " + std::to_string(it->second) + " value(s)", false;
  unsigned long long seed = 0;
  if (words[1] == "seed" && !frameNumber(words[2], seed)) return error = "start seed needs a whole number", false;
  if (words[1] == "pref-int" && !wholeNumber(words[3]))
    return error = "pref-int needs a 32-bit whole number, not '" + words[3] + "'", false;
  if (words[1] == "pref-float" && !isNumber(words[3]))
    return error = "pref-float needs a number in the range of a float, not '" + words[3] + "'", false;
  return true;
}

std::string joinFrom(const std::vector<std::string>& words, size_t from) {
  std::string out;
  for (size_t i = from; i < words.size(); ++i) out += (i > from ? " " : "") + words[i];
  return out;
}

// "on scene NAME" (the name is the rest of the line) or "on EVENT KEY=VALUE...".
bool waitLine(const std::vector<std::string>& words, ScriptWait& wait) {
  if (words.size() < 2) return false;
  wait.event = words[1];
  // An = in the third word picks the KEY=VALUE form: "on scene Main Menu" waits for the name Main
  // Menu, while "on scene name=Menu" goes through the loop below.
  bool named = words.size() > 2 && words[2].find('=') == std::string::npos;
  if (wait.event == "scene" && named) {
    wait.fields = {{"name", joinFrom(words, 2)}};
    return true;
  }
  for (size_t i = 2; i < words.size(); ++i) {
    // Splits at the first =, so a=b=c is key a with value b=c. An empty value is allowed, an empty
    // key is not.
    size_t eq = words[i].find('=');
    if (eq == std::string::npos || eq == 0) return false;
    wait.fields.emplace_back(words[i].substr(0, eq), words[i].substr(eq + 1));
  }
  // Events other than scene may come without fields and then match on the event name alone.
  return wait.event != "scene" || !wait.fields.empty();
}
}  // namespace

bool parseScript(const std::string& text, Script& out, std::string& error) {
  std::istringstream in(text);
  std::string raw;
  int lineNo = 0;
  std::vector<ScriptCommand> commands;
  std::vector<ScriptWait> waits;
  std::vector<std::vector<std::string>> start;
  while (std::getline(in, raw)) {
    ++lineNo;
    std::vector<std::string> words;
    std::vector<size_t> ends;
    const std::string line = stripComment(raw);
    auto fail = [&](const std::string& why) {
      error = "line " + std::to_string(lineNo) + ": " + why;
      return false;
    };
    if (!tokenize(line, words, ends)) return fail("a quote is not closed");
    if (words.empty()) continue;
    if (words[0] == "on") {
      ScriptWait wait;
      if (!waitLine(words, wait)) return fail("expected 'on scene NAME' or 'on EVENT KEY=VALUE...'");
      // From here on waits.size() is the number of the part that the following commands belong to.
      waits.push_back(std::move(wait));
      continue;
    }
    if (words[0] == "start") {
      // startLine leaves its reason in error; fail builds the numbered message from it before
      // assigning over it.
      if (!startLine(words, error)) return fail(error);
      start.emplace_back(words.begin() + 1, words.end());
      if (start.back()[0] == "pref-text") start.back() = {"pref-text", words[2], joinFrom(words, 3)};
      continue;
    }
    if (words.size() < 2) return fail("expected AT COMMAND ARGS");
    ScriptCommand c;
    if (words[0].size() > 1 && words[0][0] == '@') {
      long long n = 0;
      if (!frameNumber(words[0].substr(1), n)) return fail("'" + words[0] + "' is not @ and a frame number");
      c.frame = n;
    } else {
      auto at = decimalNumber(words[0]);
      if (!at || *at < 0) return fail("'" + words[0] + "' is not a time in seconds");
      c.at = *at;
    }
    // The sort compares two commands of a part by frame or by seconds, so both must use the same
    // kind; a mix would read an empty frame. Checking against the previous command is enough,
    // since that one already agreed with those before it in the part.
    if (!commands.empty() && commands.back().part == waits.size() && commands.back().frame.has_value() != c.frame.has_value())
      return fail("a part of the script gives times either as seconds or as @frames, not both");
    c.name = words[1];
    c.line = lineNo;
    c.part = waits.size();
    auto it = arities().find(c.name);
    if (it == arities().end()) return fail("unknown command '" + c.name + "'");
    auto [minArgs, maxArgs] = it->second;
    int given = static_cast<int>(words.size()) - 2;
    if (given < minArgs || (maxArgs >= 0 && given > maxArgs))
      return fail("'" + c.name + "' takes " + std::to_string(minArgs) +
                  (maxArgs == minArgs ? "" : maxArgs < 0 ? " or more" : " to " + std::to_string(maxArgs)) +
                  " argument(s)");
    // Commands whose last argument is free text take the rest of the line.
    if (c.name == "tap" || c.name == "dump") {
      c.args = {joinFrom(words, 2)};
    } else if (c.name == "call") {
      // For 2 call Shop Store.Buy {"id": 3} the split words have lost their quotes, so the third
      // argument is cut from the line after ends[3], the end of Store.Buy, and stays {"id": 3}.
      // Without further words there are only two arguments.
      c.args = {words[2], words[3]};
      // The argument is JSON or text, taken from the line as written.
      if (words.size() > 4) c.args.push_back(trim(line.substr(ends[3])));
      if (c.args[1].find('.') == std::string::npos) return fail("call needs TYPE.METHOD, not '" + c.args[1] + "'");
    } else if (c.name == "pref-text") {
      c.args = {words[2], joinFrom(words, 3)};
    } else {
      c.args.assign(words.begin() + 2, words.end());
    }
    if ((c.name == "axis" || c.name == "delta-axis") && !isNumber(c.args[1]))
      return fail(c.name + " needs a number, not '" + c.args[1] + "'");
    if (c.name == "axis" && c.args.size() == 3 && c.args[2] != "key")
      return fail("axis takes 'key' or nothing after its value, not '" + c.args[2] + "'");
    if (c.name == "pointer") {
      if (c.args[0] != "down" && c.args[0] != "move" && c.args[0] != "up")
        return fail("pointer is down, move or up, not '" + c.args[0] + "'");
      if (!wholeNumber(c.args[1])) return fail("pointer needs a whole number for ID, not '" + c.args[1] + "'");
      for (size_t i = 2; i < 4; ++i)
        if (!isNumber(c.args[i])) return fail("pointer needs numbers for X Y, not '" + c.args[i] + "'");
    }
    if (c.name == "pref-int" && !wholeNumber(c.args[1]))
      return fail("pref-int needs a 32-bit whole number, not '" + c.args[1] + "'");
    if (c.name == "pref-float" && !isNumber(c.args[1]))
      return fail("pref-float needs a number in the range of a float, not '" + c.args[1] + "'");
    // Text that is not a number counts as 0 here and fails along with zeros and negatives.
    if (c.name == "frame-time" && !(decimalNumber(c.args[0]).value_or(0) > 0))
      return fail("frame-time needs seconds above 0, not '" + c.args[0] + "'");
    if (c.name == "screen" && !(wholeNumber(c.args[0]) && wholeNumber(c.args[1])))
      return fail("screen needs a width and a height in pixels");
    if (c.name == "network" && c.args[0] != "offline" && c.args[0] != "carrier" && c.args[0] != "lan")
      return fail("network is offline, carrier or lan, not '" + c.args[0] + "'");
    commands.push_back(std::move(c));
  }
  // Parts must come out in ascending order, because ScriptPlayer finds each part's first command
  // with an index that only moves forward.
  std::stable_sort(commands.begin(), commands.end(),
                   [](const ScriptCommand& a, const ScriptCommand& b) {
                     if (a.part != b.part) return a.part < b.part;
                     return a.frame ? *a.frame < *b.frame : a.at < b.at;
                   });
  out.commands = std::move(commands);
  out.waits = std::move(waits);
  out.start = std::move(start);
  return true;
}

}  // namespace app
