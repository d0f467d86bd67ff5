// Transfers from the real loopback content server in lockstep: every progress
// tenth, the completion or the failure lands on a frame fixed by the bytes the
// server sends (all of them, slowly, or cut short), the same in every run.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/trace.hpp"
#include "engine/core/world.hpp"
#include "engine/net/file_download.hpp"
#include "engine/net/web_request.hpp"
#include "tests/support/lockstep.hpp"
#include "tests/support/loopback_server.hpp"

namespace {
namespace fs = std::filesystem;
using testing_support::LoopbackServer;

// Checks that transfers under Lockstep report their progress and their end on fixed frames,
// however fast the server really sends. Each case names server options and the expected events as
// one string, and run() builds the same kind of string from the captured download trace. The
// parameterized test repeats every case into memory and into a file, both held to the same string.
// A separate test aborts a request partway and checks where its progress stopped.
struct TransferCase {
  const char* what;
  const char* query;       // per-request server settings
  std::string frames;      // "STATE@FRAME ..." of the download events after "started"
};

// 1000 bytes: each tenth is 100 of them.
const TransferCase kCases[] = {
    {"whole", "",
     "progress10@2 progress20@3 progress30@4 progress40@5 progress50@6 progress60@7 progress70@8 progress80@9 "
     "progress90@10 done@11"},
    {"slow", "?slow=40000",
     "progress10@2 progress20@3 progress30@4 progress40@5 progress50@6 progress60@7 progress70@8 progress80@9 "
     "progress90@10 done@11"},
    {"cut after 450 bytes", "?cut=450", "progress10@2 progress20@3 progress30@4 progress40@5 failed@6"},
    {"slow and cut after 250 bytes", "?slow=40000&cut=250", "progress10@2 progress20@3 failed@4"},
    {"no length announced", "?length=0", "done@2"},
    {"an error status", "?status=404", "failed@2"},
};

class LockstepTransfer : public ::testing::TestWithParam<TransferCase> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server.started());
    server.files().write("blob.bin", testing_support::patternBytes(1000));
  }

  // Runs frames until the transfer made by `start` is done; "STATE@FRAME ...".
  template <class Start>
  std::string run(Start start) {
    // The transfer comes in as a callable so that it starts only once the World and the trace
    // capture exist.
    engine::World world;
    engine::trace::Capture trace;
    auto op = start();
    // The longest case ends on frame 11, so 40 frames are ample. A transfer that never ends gives
    // a string that doesn't match instead of a hang.
    for (int i = 0; i < 40 && !op->done; ++i) world.frame(1.0f / 60.0f);
    std::string out;
    for (auto& e : trace.named("download")) {
      if (e["state"] == "started") continue;
      std::string state = e["state"];
      // Joins state and percentage, so progress with percent 30 on frame 4 becomes progress30@4.
      if (e.contains("percent")) state += std::to_string(e["percent"].get<int>());
      out += (out.empty() ? "" : " ") + state + "@" + std::to_string(e["frame"].get<long long>());
    }
    return out;
  }

  // Declared first, so it is constructed before the server and destroyed after it.
  testing_support::Lockstep lockstep;
  LoopbackServer server;
  testing_support::TempDir dir{"vont-lockstep"};
};

TEST_P(LockstepTransfer, LandsOnTheSameFramesEveryRun) {
  const TransferCase& c = GetParam();
  const std::string url = server.url(std::string("blob.bin") + c.query);
  for (int runNo = 0; runNo < 3; ++runNo) {
    SCOPED_TRACE(runNo);
    EXPECT_EQ(run([&] { return engine::net::WebRequest::get(url); }), c.frames) << c.what << ", into memory";
    // Clears the file of the round before; on the first round there is none, and remove() then
    // just returns false.
    fs::remove(dir.path() / "blob.bin");
    EXPECT_EQ(run([&] { return engine::net::FileDownload::start(url, dir.path() / "blob.bin"); }), c.frames)
        << c.what << ", into a file";
  }
}

// Names use the index because test names may not hold the spaces found in the case descriptions.
INSTANTIATE_TEST_SUITE_P(Server, LockstepTransfer, ::testing::ValuesIn(kCases),
                         [](const auto& p) { return "Case" + std::to_string(p.index); });

TEST(LockstepTransferCancel, AnAbortedRequestEndsCancelledOnTheNextFrameWhateverTheWorkerDid) {
  testing_support::Lockstep lockstep;
  LoopbackServer server;
  ASSERT_TRUE(server.started());
  server.files().write("blob.bin", testing_support::patternBytes(1000));
  engine::World world;
  auto request = engine::net::WebRequest::get(server.url("blob.bin"));
  // Three frames deliver three tenths, 300 of the 1000 bytes, and leave the request unfinished for
  // the abort.
  world.frames(3, 1.0f / 60.0f);
  request->abort();
  world.frames(2, 1.0f / 60.0f);
  ASSERT_TRUE(request->done);
  EXPECT_EQ(request->error(), "cancelled");
  EXPECT_FLOAT_EQ(request->progress, 0.3f) << "three frames saw three tenths; none came after the abort";
}

}  // namespace
