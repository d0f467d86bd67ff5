#pragma once
// Test names for parameterised cases: gtest names a case by its index unless the
// suite gives a name generator. These name a case after its `name` member, or
// after the free text of its `what` member.

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>

namespace testing_support {

// Free text as a test name: the words run together, each capitalised, and
// everything but letters and digits dropped ("a drag from the joystick's centre"
// gives "ADragFromTheJoysticksCentre").
inline std::string identifier(std::string_view text) {
  std::string out;
  bool wordStart = true;
  for (char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (std::isalnum(c)) {
      out += wordStart ? static_cast<char>(std::toupper(c)) : ch;
      wordStart = false;
    } else if (std::isspace(c) || ch == '-' || ch == '_' || ch == '/' || ch == '.') {
      wordStart = true;
    }
  }
  return out.empty() ? "Unnamed" : out;
}

// Names a case after its `name` member (already a valid test name).
struct ByName {
  template <class P>
  std::string operator()(const ::testing::TestParamInfo<P>& param) const {
    return param.param.name;
  }
};

// Names a case after the free text of its `what` member.
struct ByWhat {
  template <class P>
  std::string operator()(const ::testing::TestParamInfo<P>& param) const {
    return identifier(param.param.what);
  }
};

}  // namespace testing_support
