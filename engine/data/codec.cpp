/*
 * Converts JSON values into numbers, colours and template references, checking shape and range
 * before the conversion. A mismatch throws FieldError carrying the text of what was expected,
 * which callers pass down so the message fits their own field. Integers, colours and templates are
 * assigned only once the whole value has passed, so a failed read leaves the old value in place.
 */
#include "engine/data/codec.hpp"

#include <cfloat>
#include <cmath>
#include <limits>

#include "engine/data/json_reader.hpp"

namespace engine {

std::string describeJson(const json& j) { return jsonExcerpt(j, 40); }

float floatFrom(const json& j, const char* expected) {
  if (!j.is_number()) throw FieldError(expected);
  double d = j.get<double>();
  // Compared as a double because narrowing an out-of-range value is undefined: 1e39 is refused
  // here, while 0.1 passes and is merely rounded.
  if (std::fabs(d) > static_cast<double>(FLT_MAX)) throw FieldError(std::string(expected) + " in the range of a float");
  return static_cast<float>(d);
}

// Writes straight into `out`, so elements ahead of a bad one are already overwritten when it
// throws.
void readFloats(float* out, int n, const json& j, const char* expected) {
  if (!j.is_array() || j.size() != static_cast<size_t>(n)) throw FieldError(expected);
  for (int i = 0; i < n; ++i) {
    out[i] = floatFrom(j[i], expected);
  }
}

namespace {
template <class I>
void readInteger(I& v, const json& j) {
  if (j.is_number_integer()) {
    // Unsigned values are fetched as uint64_t, since one above the int64_t maximum would turn
    // negative in the signed branch and could slip past its check.
    if (j.is_number_unsigned()) {
      auto u = j.get<uint64_t>();
      if (u > static_cast<uint64_t>(std::numeric_limits<I>::max())) throw FieldError("a whole number in range");
      v = static_cast<I>(u);
      return;
    }
    auto x = j.get<int64_t>();
    if (x < std::numeric_limits<I>::min() || x > std::numeric_limits<I>::max())
      throw FieldError("a whole number in range");
    v = static_cast<I>(x);
    return;
  }
  // 3.0 is accepted as 3; 3.5 is not a whole number. The range is checked
  // before the conversion, which is undefined for a value beyond it: from the
  // lowest value (a power of two, exact in a double) up to its negation, the
  // first value past the highest.
  if (j.is_number_float()) {
    const double d = j.get<double>();
    const double lowest = static_cast<double>(std::numeric_limits<I>::min());
    if (d >= lowest && d < -lowest && d == std::trunc(d)) {
      v = static_cast<I>(d);
      return;
    }
  }
  // Fractions, floats out of range such as 1e10 for an int, and non-numbers all end here.
  throw FieldError("a whole number");
}
}  // namespace

void Codec<int>::read(int& v, const json& j, LoadContext&) { readInteger(v, j); }
void Codec<int64_t>::read(int64_t& v, const json& j, LoadContext&) { readInteger(v, j); }

void Codec<Color>::read(Color& c, const json& j, LoadContext&) {
  const char* expected = "a colour: [r, g, b] or [r, g, b, a] from 0 to 1";
  if (!j.is_array() || (j.size() != 3 && j.size() != 4)) throw FieldError(expected);
  // Alpha starts at 1, so [1, 0, 0] reads as opaque red.
  float v[4] = {1, 1, 1, 1};
  readFloats(v, static_cast<int>(j.size()), j, expected);
  c = {v[0], v[1], v[2], v[3]};
}

std::string referenceText(const json& j) {
  // The size test rejects an object with extra keys beside "object".
  if (j.is_object() && j.size() == 1 && j.contains("object") && j["object"].is_string())
    return j["object"].get<std::string>();
  throw FieldError("a reference {\"object\": \"id\"} or null");
}

void Codec<TemplateRef>::read(TemplateRef& v, const json& j, LoadContext& ctx) {
  if (j.is_null()) {
    v = {};
    return;
  }
  if (!(j.is_object() && j.size() == 1 && j.contains("template") && j["template"].is_string()))
    throw FieldError("a template {\"template\": \"templates/name.json\"} or null");
  v = ctx.loadTemplate(j["template"].get<std::string>());
}

}  // namespace engine
