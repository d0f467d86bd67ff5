// Outbound links: only http and https, traced, and handed to the browser
// program as one argument with no shell in between.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/core/log.hpp"
#include "engine/core/trace.hpp"
#include "engine/services/url_opener.hpp"
#include "tests/support/temp_dir.hpp"

namespace {
namespace fs = std::filesystem;

TEST(UrlOpener, OpensOnlyWebLinksAndTracesThem) {
  engine::url::setBrowserProgram(std::nullopt);
  engine::trace::Capture trace;
  engine::log::Capture log;
  // Each address is paired with the result open() should give. The last one has a web scheme and
  // is still refused, because of its space.
  const std::pair<const char*, bool> cases[] = {
      {"https://play.example.org/store/apps/details?id=com.example.vont", true},
      {"http://example.org/privacy", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"intent://scan/#Intent;scheme=zxing;end", false},
      {"", false},
      {"https://example.org/a b", false},
  };
  size_t opened = 0;
  for (auto& [url, ok] : cases) {
    EXPECT_EQ(engine::url::open(url), ok) << url;
    if (ok) {
      auto events = trace.named("url");
      // The capture keeps earlier events, so the number grows by exactly one for each accepted
      // address: 1 after the first, 2 after the second.
      ASSERT_EQ(events.size(), ++opened) << url;
      EXPECT_EQ(events.back()["url"], url);
    }
  }
  // Each of the five refused addresses logs this message once, the one with the space included.
  EXPECT_EQ(log.count("only http and https"), 5);
}

TEST(UrlOpener, StartsTheBrowserWithTheAddressAsOneArgument) {
  testing_support::TempDir dir("vont-browser");
  fs::path out = dir.path() / "argv.txt";
  fs::path program = dir.write("browser.sh", "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > '" + out.string() + ".tmp'\nmv '" +
                                                 out.string() + ".tmp' '" + out.string() + "'\n");
  fs::permissions(program, fs::perms::owner_all);
  engine::url::setBrowserProgram(program.string());
  // A shell would act on the ;, the & and the $(id), and would turn ${IFS} into a space, which a
  // plain address may not contain. Passed on without a shell, all of it arrives as ordinary text.
  std::string url = "https://example.org/?a=1;touch${IFS}" + (dir.path() / "pwned").string() + "&b=$(id)";
  EXPECT_TRUE(engine::url::open(url));
  engine::url::setBrowserProgram(std::nullopt);

  // open() does not wait for the program to end, so its output is polled for; 20 seconds is only
  // the upper bound.
  auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!fs::exists(out) && std::chrono::steady_clock::now() < end)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  // The 1 is the script's argument count: the address was not split.
  EXPECT_EQ(testing_support::readFile(out), "1|" + url);
  EXPECT_FALSE(fs::exists(dir.path() / "pwned"));
}

TEST(UrlOpener, CountsLinksTheBrowserCouldNotOpen) {
  struct Case {
    const char* program;
    // What open() returns. A program that starts and then fails still counts as started, so the
    // failure shows only in the counter.
    bool started;
    int failures;  // added once the program has ended
  };
  const Case cases[] = {
      {"vont-no-such-browser", false, 1},
      {"false", true, 1},  // a browser that ends with a failure, as xdg-open does with no browser installed
      {"true", true, 0},
  };
  engine::log::Capture log;
  for (const Case& c : cases) {
    // The counter is a running total, so each case compares against its value beforehand.
    const int before = engine::url::failures();
    engine::url::setBrowserProgram(c.program);
    EXPECT_EQ(engine::url::open("https://example.org/store"), c.started) << c.program;
    engine::url::setBrowserProgram(std::nullopt);
    // The exit of a started program is noticed some time after open() has returned, hence the wait
    // for the counter.
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (engine::url::failures() < before + c.failures && std::chrono::steady_clock::now() < end)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(engine::url::failures(), before + c.failures) << c.program;
  }
}

}  // namespace
