#pragma once
// Reading JSON text that comes from outside the program (content and template
// files, bundle manifests, downloads, the preference file, script arguments).
//
// Every fault is reported as text, never as an exception: text that is not
// JSON, a number too large for a double ("1e400"), nesting deeper than the
// limit (the nesting of the text itself, so that nothing later recurses too
// deep on it) and, unless allowed, a key given twice in one object (the JSON
// standard leaves its meaning open; a file that says two things is wrong).

#include <cstddef>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

struct JsonLimits {
  static constexpr std::size_t kDefaultDepth = 128;
  std::size_t maxDepth = kDefaultDepth;  // arrays and objects inside each other
  bool allowDuplicateKeys = false;
};

struct JsonRead {
  nlohmann::json doc;  // null when reading failed
  std::string path;    // JSON pointer of the fault ("" for the whole text)
  std::string error;   // what was expected there; empty on success
  bool ok() const { return error.empty(); }
};

JsonRead readJson(std::string_view text, const JsonLimits& limits = {});

// A short text of a value for error messages: at most `maxChars` characters
// (the cut marked "..."), written without visiting more of the value than it
// shows, so a huge or deep value costs no more than a small one.
std::string jsonExcerpt(const nlohmann::json& value, std::size_t maxChars = 40);

}  // namespace engine
