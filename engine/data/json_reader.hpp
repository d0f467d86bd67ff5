#pragma once
// Reading JSON text that comes from outside the program (content and template
// files, bundle manifests, downloads, the preference file, script arguments).
// A quick reader (json_scanner.hpp) reads the text first; what it is unsure
// of, every fault among it, is read again by nlohmann's parser, whose words
// the errors are.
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

// Receives the elements of an array as readJsonStreaming reads them.
class JsonElementSink {
 public:
  virtual ~JsonElementSink() = default;
  // The element at `index`; the sink may move from it.
  virtual void take(std::size_t index, nlohmann::json& element) = 0;
  // The text is being read again from its start (the quick reader left it to
  // the careful one): forget every element taken so far.
  virtual void restart() = 0;
};

// Reads as readJson does, but hands each element of the array under `key` of
// the top-level object to `sink` as soon as the element is read; the document
// keeps null in its place. A big file's elements are so used and freed while
// they are still in the processor's cache, instead of being held all at once
// and read again later. When reading fails, the elements handed over came
// from a text that is not all valid: whatever was made of them is to be
// dropped.
JsonRead readJsonStreaming(std::string_view text, std::string_view key, JsonElementSink& sink,
                           const JsonLimits& limits = {});

// A short text of a value for error messages: at most `maxChars` characters
// (the cut marked "..."), written without visiting more of the value than it
// shows, so a huge or deep value costs no more than a small one.
std::string jsonExcerpt(const nlohmann::json& value, std::size_t maxChars = 40);

}  // namespace engine
