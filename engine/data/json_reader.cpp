#include "engine/data/json_reader.hpp"

#include <vector>

#include "engine/data/json_scanner.hpp"

namespace engine {
namespace {
using json = nlohmann::json;

// Builds the document from the parser's events, watching depth and keys.
class Builder : public nlohmann::json_sax<json> {
 public:
  explicit Builder(const JsonLimits& limits) : limits_(limits) {}
  // Hands the elements of the top-level object's array under `key` to `sink`.
  Builder(const JsonLimits& limits, std::string_view key, JsonElementSink& sink)
      : limits_(limits), streamKey_(key), sink_(&sink) {}

  bool null() override { return put(nullptr); }
  bool boolean(bool v) override { return put(v); }
  bool number_integer(number_integer_t v) override { return put(v); }
  bool number_unsigned(number_unsigned_t v) override { return put(v); }
  bool number_float(number_float_t v, const string_t&) override { return put(v); }
  bool string(string_t& v) override { return put(std::move(v)); }
  bool binary(binary_t&) override { return fail("", "text JSON, not binary data"); }

  bool start_object(std::size_t) override { return open(json::object()); }
  bool start_array(std::size_t) override { return open(json::array()); }
  bool end_object() override { return close(); }
  bool end_array() override { return close(); }

  bool key(string_t& k) override {
    auto& members = *open_.back()->get_ptr<json::object_t*>();
    auto [it, added] = members.emplace(k, nullptr);
    if (!added && !limits_.allowDuplicateKeys)
      return fail(escape(k), "a key given once in its object; '" + k + "' is given twice");
    member_ = &it->second;
    if (sink_ && open_.size() == 1 && k == streamKey_) streamMember_ = member_;
    return true;
  }

  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
    return fail("", "valid JSON (" + std::string(e.what()) + ")");
  }

  JsonRead result() {
    JsonRead r;
    r.path = std::move(path_);
    r.error = std::move(error_);
    if (r.error.empty()) r.doc = std::move(root_);
    return r;
  }

 private:
  // The slot the next value goes into: the root, a new array element, or the
  // member whose key came last.
  json& slot() {
    if (open_.empty()) return root_;
    json& top = *open_.back();
    if (auto* items = top.get_ptr<json::array_t*>()) {
      // Most arrays in content are short (positions, colours): room for four
      // at once instead of growing through one, two and four.
      if (items->empty()) items->reserve(kFirstArrayRoom);
      return items->emplace_back();
    }
    return *member_;
  }
  bool put(json v) {
    json& s = slot();
    s = std::move(v);
    ended(s);
    return true;
  }
  bool open(json container) {
    if (open_.size() >= limits_.maxDepth)
      return fail("", "nesting no deeper than " + std::to_string(limits_.maxDepth) + " arrays and objects");
    json& s = slot();
    s = std::move(container);
    if (&s == streamMember_ && s.is_array()) streamed_ = &s;
    open_.push_back(&s);
    return true;
  }
  bool close() {
    json& closed = *open_.back();
    open_.pop_back();
    if (&closed == streamed_)
      streamed_ = nullptr;
    else
      ended(closed);
    return true;
  }
  // A value is complete: an element of the streamed array goes to the sink,
  // and what the sink leaves of it is freed at once.
  void ended(json& value) {
    if (!streamed_ || open_.empty() || open_.back() != streamed_) return;
    sink_->take(streamed_->size() - 1, value);
    value = nullptr;
  }
  bool fail(const std::string& last, std::string expected) {
    if (error_.empty()) {
      if (!last.empty()) path_ = openPath() + "/" + last;
      error_ = std::move(expected);
    }
    return false;
  }
  // The JSON pointer of the innermost open container, worked out only for an
  // error: each open container is the last one added to the one around it.
  std::string openPath() const {
    std::string path;
    for (size_t i = 1; i < open_.size(); ++i) {
      const json& outer = *open_[i - 1];
      if (outer.is_array()) {
        path += "/" + std::to_string(outer.size() - 1);
        continue;
      }
      for (auto it = outer.begin(); it != outer.end(); ++it)
        if (&it.value() == open_[i]) {
          path += "/" + escape(it.key());
          break;
        }
    }
    return path;
  }
  static std::string escape(const std::string& key) {
    std::string out;
    for (char c : key) out += c == '~' ? "~0" : c == '/' ? "~1" : std::string(1, c);
    return out;
  }

  static constexpr std::size_t kFirstArrayRoom = 4;

  const JsonLimits& limits_;
  std::string_view streamKey_;
  JsonElementSink* sink_ = nullptr;
  json* streamMember_ = nullptr;  // the top-level member under streamKey_
  json* streamed_ = nullptr;      // that member while it is an open array
  json root_;
  std::vector<json*> open_;
  json* member_ = nullptr;
  std::string path_, error_;
};

// Appends to `out` until it holds more than `limit` characters.
void excerpt(const json& v, std::string& out, std::size_t limit) {
  if (out.size() > limit) return;
  auto text = [&](const std::string& s) {
    // Only as much of a long text as can show; a cut inside a character is
    // written as U+FFFD rather than failing.
    json cut = s.size() > limit ? s.substr(0, limit) : s;
    out += cut.dump(-1, ' ', false, json::error_handler_t::replace);
  };
  if (v.is_string()) {
    text(v.get_ref<const std::string&>());
  } else if (v.is_array()) {
    out += '[';
    bool first = true;
    for (const json& item : v) {
      if (out.size() > limit) return;
      if (!first) out += ',';
      first = false;
      excerpt(item, out, limit);
    }
    out += ']';
  } else if (v.is_object()) {
    out += '{';
    bool first = true;
    for (auto it = v.begin(); it != v.end(); ++it) {
      if (out.size() > limit) return;
      if (!first) out += ',';
      first = false;
      text(it.key());
      out += ':';
      excerpt(it.value(), out, limit);
    }
    out += '}';
  } else {
    out += v.dump();
  }
}

// Reads with the quick scanner, and again with nlohmann's parser and a new
// builder where the scanner is unsure.
template <class MakeBuilder>
JsonRead read(std::string_view text, MakeBuilder makeBuilder) {
  {
    Builder quick = makeBuilder();
    if (scanJson(text, quick) != JsonScan::unsure) return quick.result();
  }
  Builder careful = makeBuilder();
  try {
    json::sax_parse(text.begin(), text.end(), &careful, json::input_format_t::json, true);
  } catch (const json::exception& e) {
    JsonRead r;
    r.error = "valid JSON (" + std::string(e.what()) + ")";
    return r;
  }
  return careful.result();
}
}  // namespace

JsonRead readJson(std::string_view text, const JsonLimits& limits) {
  return read(text, [&] { return Builder(limits); });
}

JsonRead readJsonStreaming(std::string_view text, std::string_view key, JsonElementSink& sink,
                           const JsonLimits& limits) {
  bool first = true;
  return read(text, [&] {
    if (!first) sink.restart();
    first = false;
    return Builder(limits, key, sink);
  });
}

std::string jsonExcerpt(const json& value, std::size_t maxChars) {
  std::string out;
  excerpt(value, out, maxChars);
  if (out.size() > maxChars) out = out.substr(0, maxChars > 3 ? maxChars - 3 : 0) + "...";
  return out;
}

}  // namespace engine
