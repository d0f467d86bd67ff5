/*
 * Goes through the text once with a single moving pointer and tells the handler of each value, key
 * and container end as it is met. run() drives the walk and keeps the open containers on its own
 * stack, so nesting never recurses; scalar() and key() read what stands between the brackets and
 * commas. Strings and keys are decoded by string() into one shared buffer, which the next one
 * overwrites. Each step answers whether to go on, and the first answer other than ok ends the run
 * with no attempt to recover.
 */
#include "engine/data/json_scanner.hpp"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <system_error>
#include <vector>

namespace engine {
namespace {
using json = nlohmann::json;

// Bytes that stand for themselves inside a string: printable ASCII but the
// quote and the backslash (JSON allows 0x7f as it is).
constexpr std::array<bool, 256> kPlainStringBytes = [] {
  // Control characters and bytes from 0x80 up stay false, so string() halts at them: the first are
  // refused, the others checked as UTF-8.
  std::array<bool, 256> plain{};
  for (int c = 0x20; c < 0x80; ++c) plain[static_cast<size_t>(c)] = c != '"' && c != '\\';
  return plain;
}();

bool isDigit(char c) { return c >= '0' && c <= '9'; }

class Scanner {
 public:
  // Keeps only pointers into the text and a reference to the handler, so both must outlive the
  // scanner.
  Scanner(std::string_view text, nlohmann::json_sax<json>& sax)
      : p_(text.data()), end_(text.data() + text.size()), sax_(sax) {}

  JsonScan run();

 private:
  enum class Step { ok, stopped, unsure };
  // Only for a step that is not ok; an ok would come out as unsure.
  static JsonScan result(Step s) { return s == Step::stopped ? JsonScan::stopped : JsonScan::unsure; }
  static Step told(bool handlerGoesOn) { return handlerGoesOn ? Step::ok : Step::stopped; }

  void skipSpace() {
    while (p_ != end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
  }
  bool at(char c) const { return p_ != end_ && *p_ == c; }

  Step scalar();
  Step key();
  Step literal(std::string_view word);
  Step number();
  bool string();
  bool escape();
  bool multiByteCharacter();
  int hex4();
  void appendCodePoint(uint32_t cp);

  const char* p_;
  const char* end_;
  nlohmann::json_sax<json>& sax_;
  // string() clears it before each use, so a handler may move from it.
  std::string text_;            // the string or key read last
  // Empty containers are closed on the spot and never pushed.
  std::vector<bool> inObject_;  // the open containers, innermost last: object or array
};

// Each turn of the outer loop reads one value. For [1,{}] the array is pushed, 1 is read, the
// comma breaks to the outer loop, {} opens and closes at once, then ] pops the array and the end
// of the text gives done.
JsonScan Scanner::run() {
  for (;;) {
    // A value.
    skipSpace();
    if (p_ == end_) return JsonScan::unsure;
    if (*p_ == '{') {
      ++p_;
      // The text does not say how many members follow; the largest size_t is how nlohmann marks an
      // unknown count.
      if (!sax_.start_object(static_cast<std::size_t>(-1))) return JsonScan::stopped;
      skipSpace();
      // The empty object is settled here because key() insists on a quote. A closer straight after
      // a comma never gets this check, so {"a":1,} is unsure.
      if (at('}')) {
        ++p_;
        if (!sax_.end_object()) return JsonScan::stopped;
      } else {
        inObject_.push_back(true);
        if (Step s = key(); s != Step::ok) return result(s);
        continue;
      }
    } else if (*p_ == '[') {
      ++p_;
      if (!sax_.start_array(static_cast<std::size_t>(-1))) return JsonScan::stopped;
      skipSpace();
      if (at(']')) {
        ++p_;
        if (!sax_.end_array()) return JsonScan::stopped;
      } else {
        inObject_.push_back(false);
        continue;
      }
    } else if (Step s = scalar(); s != Step::ok) {
      return result(s);
    }
    // After a value: a comma and the next one, or the ends of containers.
    for (;;) {
      skipSpace();
      // With nothing open the top-level value is complete and only white space may follow it: "1
      // 2" is unsure.
      if (inObject_.empty()) return p_ == end_ ? JsonScan::done : JsonScan::unsure;
      if (p_ == end_) return JsonScan::unsure;
      const char c = *p_++;
      const bool object = inObject_.back();
      if (c == ',') {
        if (object)
          if (Step s = key(); s != Step::ok) return result(s);
        break;
      }
      if (c != (object ? '}' : ']')) return JsonScan::unsure;
      inObject_.pop_back();
      if (!(object ? sax_.end_object() : sax_.end_array())) return JsonScan::stopped;
    }
  }
}

// A key and its colon, up to the member's value.
Scanner::Step Scanner::key() {
  skipSpace();
  // The quote is checked first because string() skips one byte without looking at it.
  if (!at('"') || !string()) return Step::unsure;
  if (!sax_.key(text_)) return Step::stopped;
  skipSpace();
  if (!at(':')) return Step::unsure;
  ++p_;
  return Step::ok;
}

// Needs at least one byte left, which run() has checked. Anything that starts no other kind of
// value falls to number(), which refuses it.
Scanner::Step Scanner::scalar() {
  switch (*p_) {
    case '"':
      if (!string()) return Step::unsure;
      return told(sax_.string(text_));
    case 't':
      return literal("true");
    case 'f':
      return literal("false");
    case 'n':
      return literal("null");
    default:
      return number();
  }
}

Scanner::Step Scanner::literal(std::string_view word) {
  // The length is compared first so that the view never reaches past the end. In "truex" the word
  // matches, and run() then refuses the x.
  if (static_cast<size_t>(end_ - p_) < word.size() || std::string_view(p_, word.size()) != word) return Step::unsure;
  p_ += word.size();
  if (word == "null") return told(sax_.null());
  return told(sax_.boolean(word == "true"));
}

// -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?, as the kind nlohmann gives
// it: an integer without a sign is unsigned, with one signed; a fraction or
// an exponent makes a float.
Scanner::Step Scanner::number() {
  const char* start = p_;
  const bool negative = at('-');
  if (negative) ++p_;
  // A leading zero stands alone: in "01" the 1 is left over, and run() finds it where a comma or
  // an end should be.
  if (at('0')) {
    ++p_;
  } else if (p_ != end_ && isDigit(*p_)) {
    while (p_ != end_ && isDigit(*p_)) ++p_;
  } else {
    return Step::unsure;
  }
  bool isFloat = false;
  auto digits = [&] {
    if (p_ == end_ || !isDigit(*p_)) return false;
    while (p_ != end_ && isDigit(*p_)) ++p_;
    return true;
  };
  if (at('.')) {
    isFloat = true;
    ++p_;
    if (!digits()) return Step::unsure;
  }
  if (at('e') || at('E')) {
    isFloat = true;
    ++p_;
    if (at('+') || at('-')) ++p_;
    if (!digits()) return Step::unsure;
  }
  if (!isFloat && negative) {
    int64_t v = 0;
    // The grammar is already checked, so this fails only when the value is below the int64_t
    // range.
    if (std::from_chars(start, p_, v).ec != std::errc()) return Step::unsure;
    return told(sax_.number_integer(v));
  }
  if (!isFloat) {
    uint64_t v = 0;
    if (std::from_chars(start, p_, v).ec != std::errc()) return Step::unsure;
    return told(sax_.number_unsigned(v));
  }
  double v = 0;
  const auto read = std::from_chars(start, p_, v);
  // The conversion must use exactly the characters matched above; "1e400" is out of range and ends
  // here as unsure.
  if (read.ec != std::errc() || read.ptr != p_ || !std::isfinite(v)) return Step::unsure;
  static const std::string kNoText;  // the handlers at hand take the value only
  return told(sax_.number_float(v, kNoText));
}

// A string from its opening quote into text_; false for anything unsure.
bool Scanner::string() {
  ++p_;
  text_.clear();
  for (;;) {
    // Plain bytes are appended a whole run at a time rather than one by one.
    const char* plain = p_;
    while (p_ != end_ && kPlainStringBytes[static_cast<unsigned char>(*p_)]) ++p_;
    text_.append(plain, p_);
    if (p_ == end_) return false;
    const auto c = static_cast<unsigned char>(*p_);
    if (c == '"') {
      ++p_;
      return true;
    }
    if (c == '\\') {
      if (!escape()) return false;
    } else if (c >= 0x80) {
      if (!multiByteCharacter()) return false;
    } else {
      return false;  // a control character
    }
  }
}

bool Scanner::escape() {
  // The backslash and the byte after it must both be there.
  if (end_ - p_ < 2) return false;
  const char e = p_[1];
  p_ += 2;
  switch (e) {
    case '"': text_ += '"'; return true;
    case '\\': text_ += '\\'; return true;
    case '/': text_ += '/'; return true;
    case 'b': text_ += '\b'; return true;
    case 'f': text_ += '\f'; return true;
    case 'n': text_ += '\n'; return true;
    case 'r': text_ += '\r'; return true;
    case 't': text_ += '\t'; return true;
    case 'u': break;
    default: return false;
  }
  int cp = hex4();
  // Refuses bad hex digits, and the second half of a surrogate pair with no first half before it.
  if (cp < 0 || (cp >= 0xDC00 && cp <= 0xDFFF)) return false;
  if (cp >= 0xD800 && cp <= 0xDBFF) {
    // A pair of escapes for one character beyond the first plane.
    if (end_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u') return false;
    p_ += 2;
    const int low = hex4();
    if (low < 0xDC00 || low > 0xDFFF) return false;
    cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
  }
  appendCodePoint(static_cast<uint32_t>(cp));
  return true;
}

// Gives 0 to 0xFFFF, or -1 when fewer than four bytes are left or one is no hex digit.
int Scanner::hex4() {
  if (end_ - p_ < 4) return -1;
  int v = 0;
  for (int i = 0; i < 4; ++i) {
    const char c = *p_++;
    int d;
    if (c >= '0' && c <= '9')
      d = c - '0';
    else if (c >= 'a' && c <= 'f')
      d = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
      d = c - 'A' + 10;
    else
      return -1;
    v = v * 16 + d;
  }
  return v;
}

// Writes cp as UTF-8; escape() has already ruled out surrogates and its pairs end at 0x10FFFF. For
// 0xE9 the two bytes are 0xC3 and 0xA9.
void Scanner::appendCodePoint(uint32_t cp) {
  if (cp < 0x80) {
    text_ += static_cast<char>(cp);
  } else if (cp < 0x800) {
    text_ += static_cast<char>(0xC0 | (cp >> 6));
    text_ += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    text_ += static_cast<char>(0xE0 | (cp >> 12));
    text_ += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    text_ += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    text_ += static_cast<char>(0xF0 | (cp >> 18));
    text_ += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    text_ += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    text_ += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// One character of two to four bytes of well-formed UTF-8 (no overlong
// forms, no surrogates, nothing past U+10FFFF), copied as it is.
bool Scanner::multiByteCharacter() {
  const auto* u = reinterpret_cast<const unsigned char*>(p_);
  const unsigned char lead = u[0];
  int follow = 0;
  unsigned char low = 0x80, high = 0xBF;  // the range of the first following byte
  // 0xC0 and 0xC1 could only start overlong forms, so they fall through to the refusal, as does a
  // stray following byte.
  if (lead >= 0xC2 && lead <= 0xDF) {
    follow = 1;
  } else if (lead == 0xE0) {
    follow = 2;
    // Below 0xA0 the character would have fitted in two bytes.
    low = 0xA0;
  } else if (lead == 0xED) {
    follow = 2;
    // From 0xA0 up these would be surrogates. This case must come before the wider range below,
    // which includes 0xED.
    high = 0x9F;
  } else if (lead >= 0xE1 && lead <= 0xEF) {
    follow = 2;
  } else if (lead == 0xF0) {
    follow = 3;
    low = 0x90;
  } else if (lead >= 0xF1 && lead <= 0xF3) {
    follow = 3;
  } else if (lead == 0xF4) {
    follow = 3;
    // Anything higher would pass U+10FFFF.
    high = 0x8F;
  } else {
    return false;
  }
  // The length test comes first, as it guards the reads of u[1] here and of the later bytes in the
  // loop.
  if (end_ - p_ <= follow || u[1] < low || u[1] > high) return false;
  for (int i = 2; i <= follow; ++i)
    if (u[i] < 0x80 || u[i] > 0xBF) return false;
  text_.append(p_, static_cast<size_t>(follow) + 1);
  p_ += follow + 1;
  return true;
}
}  // namespace

JsonScan scanJson(std::string_view text, nlohmann::json_sax<json>& handler) { return Scanner(text, handler).run(); }

}  // namespace engine
