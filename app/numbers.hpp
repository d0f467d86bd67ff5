#pragma once
// Numbers as the command line and input scripts write them: plain decimal
// (an optional sign, digits, an optional fraction and exponent), never hex,
// "inf" or "nan", and within the range of the type they are stored in. A text
// that is not such a number, or out of range, yields nullopt.

#include <optional>
#include <string_view>

namespace app {

std::optional<double> decimalNumber(std::string_view text);  // finite doubles
std::optional<float> floatNumber(std::string_view text);     // finite, within a float's range
std::optional<int> wholeNumber(std::string_view text);       // 32-bit
std::optional<long long> longNumber(std::string_view text);

}  // namespace app
