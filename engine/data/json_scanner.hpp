#pragma once
// A quick reader of JSON text that calls a handler of nlohmann's parser events
// (json_sax), in the same order and with the same values as nlohmann's own
// parser does for the same text, at several times its speed.
//
// It takes only text it is sure of: well-formed JSON, strings of valid UTF-8,
// numbers that fit their kind. On anything else (a fault, a byte order mark,
// an integer beyond 64 bits, a float that rounds to infinity or below the
// smallest double, a lone surrogate escape) it stops and answers `unsure`,
// and the caller reads the text again with nlohmann's parser, which decides
// and words any error. So every error message is nlohmann's own.

#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

enum class JsonScan {
  done,     // the whole text was read
  stopped,  // the handler returned false
  unsure,   // left to nlohmann's parser; the handler has seen part of the text
};

JsonScan scanJson(std::string_view text, nlohmann::json_sax<nlohmann::json>& handler);

}  // namespace engine
