// Response headers as HTTP reads them: Content-Length repeated only with one
// value, other headers joined into lists, a cap on what one answer may send.

#include "engine/net/headers.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {
using engine::net::ResponseHeaders;

// Feeds raw header lines to ResponseHeaders and checks how it reads Content-Length, other repeated
// names and too much input. Each row of the length table goes in line by line through addLine,
// then get() and lengthInvalid() are read together. That pair tells an absent length (no value,
// not invalid) from a bad one (no value, invalid).
struct LengthCase {
  const char* what;
  std::vector<const char*> lines;
  std::optional<std::string> length;  // nullopt: none to be found
  bool invalid;
};

TEST(ResponseHeaders, ContentLengthIsOneDecimalValueOrNone) {
  // Values are compared as numbers, so 01207 equals 1207. Hexadecimal 0x4b7 is also 1207 but is
  // refused, as only decimal digits count. A bad line stays in force whatever follows, until a new
  // status line clears it.
  const LengthCase cases[] = {
      {"one", {"Content-Length: 1207\r\n"}, "1207", false},
      {"none", {"Content-Type: x\r\n"}, std::nullopt, false},
      {"equal lines", {"Content-Length: 1207\r\n", "content-length: 1207\r\n"}, "1207", false},
      {"an equal list in one line", {"Content-Length: 1207, 1207\r\n"}, "1207", false},
      {"leading zeros are the same value", {"Content-Length: 1207\r\n", "Content-Length: 01207\r\n"}, "1207", false},
      {"differing lines", {"Content-Length: 1207\r\n", "Content-Length: 1208\r\n"}, std::nullopt, true},
      {"a differing list", {"Content-Length: 1207, 99\r\n"}, std::nullopt, true},
      {"not decimal", {"Content-Length: 0x4b7\r\n"}, std::nullopt, true},
      {"negative", {"Content-Length: -1\r\n"}, std::nullopt, true},
      {"empty", {"Content-Length: \r\n"}, std::nullopt, true},
      {"beyond 64 bits", {"Content-Length: 99999999999999999999\r\n"}, std::nullopt, true},
      {"a later bad line spoils a good one", {"Content-Length: 5\r\n", "Content-Length: five\r\n", "Content-Length: 5\r\n"},
       std::nullopt, true},
      {"a redirect's answer starts afresh",
       {"Content-Length: 1, 2\r\n", "HTTP/1.1 200 OK\r\n", "Content-Length: 1207\r\n"}, "1207", false},
  };
  for (const LengthCase& c : cases) {
    ResponseHeaders h;
    // A malformed length is still accepted as a line; it shows only in lengthInvalid().
    for (const char* line : c.lines) EXPECT_TRUE(h.addLine(line)) << c.what;
    EXPECT_EQ(h.get("Content-Length"), c.length) << c.what;
    EXPECT_EQ(h.lengthInvalid(), c.invalid) << c.what;
  }
}

TEST(ResponseHeaders, OtherRepeatedHeadersReadAsOneListAndTheTotalIsCapped) {
  ResponseHeaders h;
  h.addLine("Set-Cookie: a=1\r\n");
  h.addLine("set-cookie: b=2\r\n");
  EXPECT_EQ(h.get("SET-COOKIE"), "a=1, b=2");

  ResponseHeaders endless;
  // Each line is 10 + 1000 + 2 = 1012 bytes, so the loop gives up after about a million bytes if
  // no cap takes effect.
  std::string line = "X-Filler: " + std::string(1000, 'y') + "\r\n";
  size_t taken = 0;
  while (endless.addLine(line)) ASSERT_LT(++taken, 1000u) << "never refused";
  // taken counts accepted lines only, as the refused one ends the loop before the increment.
  EXPECT_LE(taken * line.size(), ResponseHeaders::kMaxBytes);
}

}  // namespace
