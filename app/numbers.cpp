/*
 * Turns text into numbers, accepting a text only if all of it is the number. Decimals pass a
 * grammar check first and are converted by std::from_chars afterwards, because from_chars alone
 * would also take "inf" and "nan". Floats go through the double conversion and a range check;
 * whole numbers use from_chars directly.
 */
#include "app/numbers.hpp"

#include <cctype>
#include <cfloat>
#include <charconv>
#include <cmath>

namespace app {
namespace {
// Moves i past a run of digits and tells whether there was at least one. The cast is needed
// because isdigit is undefined for negative char values.
bool digits(std::string_view s, size_t& i) {
  size_t start = i;
  while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i;
  return i > start;
}

// [+-] digits [. digits] [(e|E) [+-] digits], or [+-] . digits [...]
bool isDecimal(std::string_view s) {
  // For "-1.5e3", i goes past the sign to 1, "1" to 2, the dot to 3, "5" to 4, "e" to 5 and "3" to
  // 6, the length, so it passes. "5." passes too, but "." and "1e" do not.
  size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  bool whole = digits(s, i);
  bool fraction = false;
  if (i < s.size() && s[i] == '.') {
    ++i;
    fraction = digits(s, i);
  }
  if (!whole && !fraction) return false;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    if (!digits(s, i)) return false;
  }
  return i == s.size();
}

template <class I>
std::optional<I> integer(std::string_view s) {
  // from_chars reads a minus sign but not a plus.
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  I v{};
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // "12x" leaves end at the x, and 2147483648 is out of range for an int; both yield nullopt.
  if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return v;
}
}  // namespace

std::optional<double> decimalNumber(std::string_view text) {
  if (!isDecimal(text)) return std::nullopt;
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  double v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::optional<float> floatNumber(std::string_view text) {
  auto d = decimalNumber(text);
  // Compared as a double, since converting a value beyond the float range is undefined. 1e39 is
  // refused here.
  if (!d || std::fabs(*d) > static_cast<double>(FLT_MAX)) return std::nullopt;
  return static_cast<float>(*d);
}

std::optional<int> wholeNumber(std::string_view text) { return integer<int>(text); }
std::optional<long long> longNumber(std::string_view text) { return integer<long long>(text); }

}  // namespace app
