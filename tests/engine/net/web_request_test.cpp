// Web requests against the real loopback content server and real files.

#include <gtest/gtest.h>

#include "engine/core/component.hpp"
#include "engine/core/trace.hpp"
#include "engine/core/world.hpp"
#include "engine/net/settings.hpp"
#include "engine/net/web_request.hpp"
#include "tests/support/loopback_server.hpp"

namespace {
using engine::net::WebRequest;
using testing_support::LoopbackServer;

// Runs in-memory web requests against a loopback server and against real files, and checks status,
// headers, bytes, error texts and trace events. The fixture serves one patterned body under
// dlc/main.bundle. A request is completed in one of four ways: by pumping World frames, by wait(),
// by headNow(), or by co_await inside a routine. Failures are read from the request object after
// it ends.
class WebRequests : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server.started()) << server.server().error();
    body = testing_support::patternBytes(300 * 1024);
    server.files().write("dlc/main.bundle", body);
  }
  LoopbackServer server;
  std::string body;
};

TEST_F(WebRequests, DownloadIntoMemoryWithProgressDoneAndBytes) {
  engine::World world;
  engine::trace::Capture trace;
  auto request = WebRequest::get(server.url("dlc/main.bundle"));
  // No frame has run since get(), so the request must not show as done yet.
  EXPECT_FALSE(request->done);
  ASSERT_TRUE(testing_support::framesUntil(world, [&] { return request->done; }));
  EXPECT_TRUE(request->succeeded());
  EXPECT_EQ(request->error(), "");
  EXPECT_EQ(request->responseCode(), 200);
  EXPECT_FLOAT_EQ(request->progress, 1.0f);
  EXPECT_EQ(request->downloadedBytes(), static_cast<int64_t>(body.size()));
  EXPECT_TRUE(request->bytes() == body);

  auto events = trace.named("download");
  ASSERT_GE(events.size(), 2u);
  EXPECT_EQ(events.front()["state"], "started");
  EXPECT_EQ(events.front()["url"], request->url());
  EXPECT_EQ(events.back()["state"], "done");
}

// What a request holds in memory is capped, whatever the server sends.
TEST_F(WebRequests, AnEndlessBodyEndsInAnErrorAtTheMemoryCap) {
  // The cap is shared state; it is put back straight after wait(), ahead of the checks.
  auto saved = engine::net::settings();
  auto limits = saved;
  // 1 << 20 is 1048576, the figure the error text has to name.
  limits.maxBodyBytes = 1 << 20;
  engine::net::setSettings(limits);
  auto request = WebRequest::get(server.url("dlc/main.bundle?endless=1"));
  request->wait();
  engine::net::setSettings(saved);
  EXPECT_FALSE(request->succeeded());
  EXPECT_NE(request->error().find("longer than the 1048576 bytes"), std::string::npos) << request->error();
  // No allowance for a last buffer: the bytes kept in memory may not pass the cap at all.
  EXPECT_LE(request->bytes().size(), size_t{1} << 20);
}

struct FailureCase {
  const char* name;
  const char* query;
  const char* errorFragment;
};

TEST_F(WebRequests, FailedTransfersReportAnErrorText) {
  // %2e%2e is an encoded pair of dots. The server must answer a path that climbs out of its folder
  // just like a missing file.
  const FailureCase cases[] = {
      {"cut short", "dlc/main.bundle?cut=1000", "transfer closed"},
      {"error status", "dlc/main.bundle?status=503", "503"},
      {"missing file", "dlc/none.bundle", "404"},
      {"path outside the folder", "dlc/%2e%2e/%2e%2e/etc/passwd", "404"},
  };
  for (const auto& c : cases) {
    // A fresh capture for each case, so the last event belongs to this transfer.
    engine::trace::Capture trace;
    auto request = WebRequest::get(server.url(c.query));
    request->wait();
    EXPECT_TRUE(request->done) << c.name;
    EXPECT_FALSE(request->succeeded()) << c.name;
    EXPECT_NE(request->error().find(c.errorFragment), std::string::npos) << c.name << ": " << request->error();
    auto events = trace.named("download");
    ASSERT_FALSE(events.empty()) << c.name;
    EXPECT_EQ(events.back()["state"], "failed") << c.name;
    EXPECT_EQ(events.back()["error"], request->error()) << c.name;
  }
}

TEST_F(WebRequests, RefusesOtherSchemesAndReportsAClosedPort) {
  // A refused scheme is reported like a failed transfer: get() still returns a request, which ends
  // with an error text.
  auto ftp = WebRequest::get("ftp://127.0.0.1/x.bundle");
  ftp->wait();
  EXPECT_NE(ftp->error().find("http, https and file"), std::string::npos) << ftp->error();

  // A port that was just free: nothing listens there.
  uint16_t port;
  {
    // The inner scope destroys this server, which frees the port before the request is made.
    LoopbackServer gone;
    ASSERT_TRUE(gone.started());
    port = gone.server().port();
  }
  auto refused = WebRequest::get("http://127.0.0.1:" + std::to_string(port) + "/x.bundle");
  refused->wait();
  EXPECT_FALSE(refused->succeeded());
  // Only the presence of a text is checked, not its wording.
  EXPECT_FALSE(refused->error().empty());
}

TEST_F(WebRequests, HeadAnswersCarryReadableHeaders) {
  // headNow() returns a finished request, so neither wait() nor frames are needed before reading
  // it.
  auto withLength = WebRequest::headNow(server.url("dlc/main.bundle"));
  EXPECT_TRUE(withLength->succeeded()) << withLength->error();
  EXPECT_EQ(withLength->responseHeader("Content-Length"), std::to_string(body.size()));
  EXPECT_EQ(withLength->responseHeader("content-length"), std::to_string(body.size()));
  EXPECT_EQ(withLength->responseHeader("Content-Type"), "application/octet-stream");
  // The header announces 307200 bytes, but a HEAD answer has no body to store.
  EXPECT_EQ(withLength->bytes(), "");

  auto withoutLength = WebRequest::headNow(server.url("dlc/main.bundle?length=0"));
  EXPECT_TRUE(withoutLength->succeeded()) << withoutLength->error();
  EXPECT_FALSE(withoutLength->responseHeader("Content-Length").has_value());
  // Shows that the other headers did arrive, so the missing length is not just an empty header
  // set.
  EXPECT_TRUE(withoutLength->responseHeaders().has("Connection"));

  auto failed = WebRequest::headNow(server.url("dlc/main.bundle?status=500"));
  EXPECT_TRUE(failed->done);
  EXPECT_NE(failed->error().find("500"), std::string::npos) << failed->error();
  // A failed request still keeps the status code the server sent.
  EXPECT_EQ(failed->responseCode(), 500);

  auto requests = server.server().requests();
  ASSERT_FALSE(requests.empty());
  // rfind with position 0 can only match at the very start, so this is a prefix test on the first
  // request the server recorded.
  EXPECT_EQ(requests.front().rfind("HEAD ", 0), 0u);
}

TEST_F(WebRequests, FileAddressesAreFetchedToo) {
  std::string url = "file://" + (server.files().path() / "dlc/main.bundle").string();
  auto get = WebRequest::get(url);
  get->wait();
  EXPECT_TRUE(get->succeeded()) << get->error();
  EXPECT_TRUE(get->bytes() == body);
  // A file has no server to send headers, yet its size must still be readable as Content-Length.
  auto head = WebRequest::headNow(url);
  EXPECT_EQ(head->responseHeader("Content-Length"), std::to_string(body.size()));
  auto missing = WebRequest::get("file://" + (server.files().path() / "nothing").string());
  missing->wait();
  EXPECT_FALSE(missing->succeeded());
}

// A routine waits for a request as for any other operation.
class Fetcher : public engine::Behaviour {
 public:
  std::string url;
  std::string received;
  bool finished = false;
  void onFirstFrame() override { startRoutine(fetch()); }
  // Both requests are locals of the coroutine and live on across each co_await, so the answer to
  // head can still be read after get has finished. The second request is not made until the first
  // is over.
  engine::Routine fetch() {
    auto head = WebRequest::head(url);
    co_await head;
    auto get = WebRequest::get(url);
    co_await get;
    received = head->responseHeader("Content-Length").value_or("") + ":" + std::to_string(get->bytes().size());
    // Set last, so that received is complete when the test sees finished.
    finished = true;
  }
};

TEST_F(WebRequests, RoutinesAwaitRequests) {
  engine::World world;
  auto& fetcher = world.create("Fetcher").add<Fetcher>();
  // Set after the component is added but before any frame runs; onFirstFrame() reads it when the
  // routine starts.
  fetcher.url = server.url("dlc/main.bundle?slow=2000000");
  ASSERT_TRUE(testing_support::framesUntil(world, [&] { return fetcher.finished; }));
  EXPECT_EQ(fetcher.received, std::to_string(body.size()) + ":" + std::to_string(body.size()));
}

}  // namespace
