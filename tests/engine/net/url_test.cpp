// File names taken from download addresses, and which addresses are fetched or opened.

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "engine/core/log.hpp"
#include "engine/net/url.hpp"

namespace {

// Checks two things about download addresses: which file name is taken from them, and whether they
// may be fetched or opened as web pages. Name cases run as separate parameterized tests that
// compare the result and require an error in the log exactly when the name is refused. Scheme
// cases run in one loop that asks both questions of every address.
struct NameCase {
  const char* url;
  bool cutAtQuery;
  std::optional<std::string> name;  // nullopt: refused
};

// GoogleTest finds this through the argument's namespace and uses it to show a failing case as
// readable text instead of raw bytes.
void PrintTo(const NameCase& c, std::ostream* os) {
  *os << c.url << (c.cutAtQuery ? " cut at the query" : "") << ": " << (c.name ? "\"" + *c.name + "\"" : "refused");
}

class FileNameFromUrl : public testing::TestWithParam<NameCase> {};

TEST_P(FileNameFromUrl, TakesTheBareLastSegmentWithoutItsExtension) {
  const NameCase& c = GetParam();
  // Created before the call, so that it catches the error logged during it.
  engine::log::Capture log;
  EXPECT_EQ(engine::net::fileNameFromUrl(c.url, c.cutAtQuery), c.name) << c.url;
  EXPECT_EQ(log.hasError(), !c.name.has_value()) << "a refused name is logged as an error: " << c.url;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FileNameFromUrl,
    testing::Values(NameCase{"https://cdn.example.org/dlc/main.bundle", false, "main"},
                    NameCase{"http://127.0.0.1:8080/main", false, "main"},
                    NameCase{"file:///opt/vont/bundles/kelda.bundle", false, "kelda"},
                    NameCase{"https://host/a/archive.tar.gz", false, "archive.tar"},
                    NameCase{"https://dl.example.org/s/abc/game.bundle?dl=1", true, "game"},
                    NameCase{"https://dl.example.org/s/abc/game.bundle", true, "game"},
                    // Without the cut, the query is part of the segment and the extension rule still applies.
                    NameCase{"https://dl.example.org/s/abc/game.bundle?dl=1", false, "game"},
                    NameCase{"https://host/q?path=x/y.bundle", true, "q"},
                    NameCase{"", false, std::nullopt},
                    NameCase{"https://host", false, std::nullopt},
                    NameCase{"https://host/", false, std::nullopt},
                    NameCase{"https://host/dlc/", false, std::nullopt},
                    NameCase{"https://host/dlc/.", false, std::nullopt},
                    NameCase{"https://host/dlc/..", false, std::nullopt},
                    NameCase{"https://host/dlc/...bundle", false, std::nullopt},
                    NameCase{"https://host/.bundle", false, std::nullopt},
                    NameCase{"https://host/dlc/evil\\..\\name.bundle", false, std::nullopt},
                    NameCase{"https://host/dlc/x.bundle?name=a/b", false, "b"},
                    NameCase{"https://host/a\tb.bundle", false, std::nullopt}));

// Every address that counts as web here is also fetchable, but not the reverse.
struct SchemeCase {
  const char* url;
  bool fetchable;
  bool web;
};

TEST(Urls, FetchHttpHttpsAndFileAndOpenOnlyHttpAndHttps) {
  const SchemeCase cases[] = {
      {"http://example.org/", true, true},
      {"HTTPS://example.org/page", true, true},
      {"file:///tmp/x.bundle", true, false},
      {"ftp://example.org/x", false, false},
      {"javascript:alert(1)", false, false},
      {"mailto:someone@example.org", false, false},
      {"https://", true, false},
      {"https://example.org/a b", false, false},
      {"https://example.org/\n", false, false},
      {"example.org/page", false, false},
      {"", false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(engine::net::isFetchableUrl(c.url), c.fetchable) << c.url;
    EXPECT_EQ(engine::net::isWebUrl(c.url), c.web) << c.url;
  }
}

}  // namespace
