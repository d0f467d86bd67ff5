// The loopback content server's own limits and hostile modes, seen through the
// engine's real web client.

#include <gtest/gtest.h>

#include "engine/net/settings.hpp"
#include "engine/net/web_request.hpp"
#include "tests/support/loopback_server.hpp"

namespace {
using engine::net::WebRequest;
using testing_support::LoopbackServer;

class ContentServer : public testing::Test {
 protected:
  // The ASSERT ends SetUp when the server did not start, and gtest then skips the test body. The
  // file is 1207 bytes long, the length the header checks below expect.
  void SetUp() override {
    ASSERT_TRUE(server.started()) << server.server().error();
    server.files().write("a.bundle", std::string(1207, 'a'));
  }
  LoopbackServer server;
};

TEST(ContentServerLimits, EveryQueryNumberIsBoundedAndAnOutOfRangeOneIsRefused) {
  LoopbackServer server;
  ASSERT_TRUE(server.started());
  server.files().write("a.bundle", "abc");
  // Each value breaks one rule of number(): above or below the range, more digits than an int64_t
  // holds, or text that is not all decimal. "0x10" reads as 0 and stops at the x, so the leftover
  // text refuses it.
  const char* refused[] = {"?slow=100000000000000", "?slow=-1",    "?cut=99999999999999999999", "?cut=x",
                           "?status=7000",          "?length=2",   "?endless=yes",              "?hang=forever",
                           "?duplength=maybe",      "?slow=0x10"};
  for (const char* query : refused) {
    auto r = WebRequest::get(server.url(std::string("a.bundle") + query));
    r->wait();
    EXPECT_EQ(r->responseCode(), 400) << query << ": " << r->error();
  }
  // 1073741824 is 2^30, the inclusive upper bound for slow.
  auto fine = WebRequest::get(server.url("a.bundle?slow=1073741824"));
  fine->wait();
  EXPECT_EQ(fine->bytes(), "abc") << "the largest rate still serves";
}

TEST_F(ContentServer, DuplicatedLengthsAreSentAsAsked) {
  auto same = WebRequest::head(server.url("a.bundle?duplength=same"));
  same->wait();
  EXPECT_EQ(same->responseHeader("Content-Length"), "1207");
  // The server sends 1207 and then 1208 here, so the client must report no length at all instead
  // of picking one.
  auto differ = WebRequest::head(server.url("a.bundle?duplength=differ"));
  differ->wait();
  EXPECT_EQ(differ->responseHeader("Content-Length"), std::nullopt);
  EXPECT_TRUE(differ->responseHeaders().lengthInvalid());
}

TEST_F(ContentServer, ANeverAnsweredHeadTimesOutAndStopEndsTheConnection) {
  auto saved = engine::net::settings();
  auto quick = saved;
  // These settings are shared by the process. They go back right after the wait, so that the
  // second request below is ended by stop() and not by this 200 ms limit.
  quick.headTimeoutMs = 200;
  engine::net::setSettings(quick);
  auto head = WebRequest::head(server.url("a.bundle?hang=head"));
  head->wait();
  engine::net::setSettings(saved);
  EXPECT_FALSE(head->succeeded());
  EXPECT_NE(head->error().find("imed out"), std::string::npos) << head->error();

  // The first request left one entry in the server's log. A second entry shows that this one was
  // read, so stop() meets a connection that is really being held.
  auto hanging = WebRequest::head(server.url("a.bundle?hang=head"));
  while (server.server().requests().size() < 2) std::this_thread::yield();
  server.server().stop();  // returns although the connection was never answered
  hanging->wait();
  EXPECT_FALSE(hanging->succeeded());
}

}  // namespace
