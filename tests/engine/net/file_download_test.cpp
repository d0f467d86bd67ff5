// Downloads into files against the real loopback content server: the file lands
// only when the transfer is whole, and nothing half-written is ever left.

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/trace.hpp"
#include "engine/core/world.hpp"
#include "engine/net/file_download.hpp"
#include "engine/net/settings.hpp"
#include "tests/support/loopback_server.hpp"
#include "tests/support/temp_dir.hpp"

namespace {
namespace fs = std::filesystem;
using testing_support::readFile;
using engine::net::CallbackThread;
using engine::net::DownloadResult;
using engine::net::FileDownload;
using testing_support::LoopbackServer;
using testing_support::TempDir;

// Runs downloads from a loopback HTTP server into a temporary folder, then checks the target file,
// the folder listing, the callbacks and the handle. The fixture puts one patterned body on the
// server, and query options on the address slow, cut or otherwise change the answer. Tests either
// block in wait() or pump World frames until the transfer is over. Seen collects what the
// callbacks report, possibly on another thread, and is read once the transfer has ended. Listing
// the whole folder, not just reading the target, is what exposes a leftover partial file.
std::vector<std::string> folderEntries(const fs::path& dir) {
  std::vector<std::string> out;
  for (auto& e : fs::directory_iterator(dir)) out.push_back(e.path().filename().string());
  return out;
}

// What the callbacks saw, written from whichever thread they ran on.
struct Seen {
  // Guards percents, threads and result, which the callbacks may write on a thread other than the
  // test's.
  std::mutex mutex;
  std::vector<int> percents;
  std::vector<std::thread::id> threads;
  std::optional<DownloadResult> result;
  std::atomic<bool> complete{false};

  // Both lambdas capture this, so a Seen has to stay alive until its transfer has ended.
  engine::net::DownloadCallbacks callbacks() {
    return {[this](int p) {
              std::lock_guard lock(mutex);
              percents.push_back(p);
              threads.push_back(std::this_thread::get_id());
            },
            [this](const DownloadResult& r) {
              std::lock_guard lock(mutex);
              result = r;
              threads.push_back(std::this_thread::get_id());
              // Set last, after result is filled in, so whoever sees complete as true also finds a
              // result to dereference.
              complete = true;
            }};
  }
};

class FileDownloads : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server.started()) << server.server().error();
    // 2097169 bytes: an odd size, so the last piece cannot fill a power-of-two buffer and a lost
    // tail would show.
    body = testing_support::patternBytes(2 * 1024 * 1024 + 17);
    server.files().write("kelda.bundle", body);
  }
  LoopbackServer server;
  TempDir target{"vont-dlc"};
  std::string body;
};

TEST_F(FileDownloads, ACompleteTransferLandsWithProgressUpTo100OffTheMainThread) {
  engine::trace::Capture trace;
  Seen seen;
  fs::path file = target.path() / "kelda";
  // The slow option stretches the transfer so that several progress reports arrive before the end.
  // No callback thread is chosen here, so this also pins down the default.
  auto d = FileDownload::start(server.url("kelda.bundle?slow=8000000"), file, seen.callbacks(),
                               {.expectedSize = static_cast<int64_t>(body.size())});
  d->wait();
  ASSERT_TRUE(seen.complete);
  ASSERT_TRUE(seen.result->ok) << seen.result->error;
  EXPECT_EQ(seen.result->bytes, static_cast<int64_t>(body.size()));
  EXPECT_EQ(seen.result->status, 200);
  EXPECT_TRUE(readFile(file) == body);
  // Exactly one entry means that no temporary file remains beside the finished one.
  EXPECT_EQ(folderEntries(target.path()), std::vector<std::string>{"kelda"});
  EXPECT_EQ(d->percent(), 100);
  EXPECT_TRUE(d->done);

  std::lock_guard lock(seen.mutex);
  ASSERT_FALSE(seen.percents.empty());
  EXPECT_EQ(seen.percents.back(), 100);
  // Equal neighbours still count as sorted, so a repeated percentage passes while a step backwards
  // fails.
  EXPECT_TRUE(std::is_sorted(seen.percents.begin(), seen.percents.end()));
  EXPECT_GE(seen.percents.size(), 3u) << "a slowed transfer reports progress on the way";
  // The test thread sat in wait(), so callbacks carrying its id would mean they had been run from
  // there.
  for (auto id : seen.threads) EXPECT_NE(id, std::this_thread::get_id());

  auto events = trace.named("download");
  ASSERT_GE(events.size(), 2u);
  EXPECT_EQ(events.front()["state"], "started");
  EXPECT_EQ(events.front()["file"], file.string());
  EXPECT_EQ(events.back()["state"], "done");
}

TEST_F(FileDownloads, MainThreadCallbacksRunInTheFrameLoop) {
  engine::World world;
  Seen seen;
  auto d = FileDownload::start(server.url("kelda.bundle"), target.path() / "kelda", seen.callbacks(),
                               {.expectedSize = std::nullopt, .callbacks = CallbackThread::main});
  // Frames are pumped instead of calling wait(), because callbacks for the main thread are
  // delivered from the frame loop, which here runs on the test's own thread.
  ASSERT_TRUE(testing_support::framesUntil(world, [&] { return d->done; }));
  // Checked as soon as done is seen: the completion callback must have run by then, not a frame
  // later.
  ASSERT_TRUE(seen.complete);
  EXPECT_TRUE(seen.result->ok) << seen.result->error;
  for (auto id : seen.threads) EXPECT_EQ(id, std::this_thread::get_id());
  EXPECT_FLOAT_EQ(d->progress, 1.0f);
}

struct FailureCase {
  const char* name;
  const char* query;
  std::optional<int64_t> expectedSize;
  const char* errorFragment;
};

TEST_F(FileDownloads, AFailedTransferLeavesNoFileAndKeepsTheEarlierOne) {
  // The real body is 2097169 bytes. With length=0 no length is announced, so a body cut at 1000
  // bytes can only be noticed against expectedSize. The row that expects 2097170 gets the whole
  // body and must still fail, for being one byte short.
  const FailureCase cases[] = {
      {"cut after 1000 bytes", "kelda.bundle?cut=1000", std::nullopt, "transfer closed"},
      {"cut without a length", "kelda.bundle?cut=1000&length=0", int64_t{2 * 1024 * 1024 + 17}, "expected"},
      {"error status", "kelda.bundle?status=404", std::nullopt, "404"},
      {"server error", "kelda.bundle?status=500", std::nullopt, "500"},
      {"one byte short of the announced size", "kelda.bundle", int64_t{2 * 1024 * 1024 + 18}, "expected"},
      {"missing file", "nothing.bundle", std::nullopt, "404"},
  };
  for (const auto& c : cases) {
    fs::path file = target.path() / "kelda";
    // The temporary stream closes at the end of this statement, so the old content is on disk
    // before the download starts. It is written anew for each case, so no case depends on what the
    // one before left behind.
    std::ofstream(file, std::ios::binary) << "earlier";
    Seen seen;
    auto d = FileDownload::start(server.url(c.query), file, seen.callbacks(), {.expectedSize = c.expectedSize});
    d->wait();
    ASSERT_TRUE(seen.complete) << c.name;
    EXPECT_FALSE(seen.result->ok) << c.name;
    EXPECT_NE(seen.result->error.find(c.errorFragment), std::string::npos) << c.name << ": " << seen.result->error;
    EXPECT_EQ(readFile(file), "earlier") << c.name;
    EXPECT_EQ(folderEntries(target.path()), std::vector<std::string>{"kelda"}) << c.name << ": no partial file";
    // Holds even for the row that receives 2097169 of 2097170 bytes: 100 is kept for a transfer
    // that succeeded.
    EXPECT_LT(d->percent(), 100) << c.name;
  }
}

// A server that sends more than it announced cannot fill the disk: the
// transfer stops at the expected size (or the general cap without one).
TEST_F(FileDownloads, AnEndlessBodyStopsAtTheExpectedSizeOrTheCap) {
  // The settings reach beyond this test, so a copy is kept and put back at the end.
  auto saved = engine::net::settings();
  auto limits = saved;
  limits.maxFileBytes = 512 * 1024;
  engine::net::setSettings(limits);
  // The limit is the number the error text must name: the expected size where one is given,
  // otherwise maxFileBytes, here 524288.
  const struct {
    const char* name;
    std::optional<int64_t> expectedSize;
    int64_t limit;
  } cases[] = {
      {"announced size", int64_t{1207}, 1207},
      {"no announced size", std::nullopt, 512 * 1024},
  };
  for (const auto& c : cases) {
    fs::path file = target.path() / "kelda";
    Seen seen;
    auto d = FileDownload::start(server.url("kelda.bundle?endless=1"), file, seen.callbacks(),
                                 {.expectedSize = c.expectedSize});
    d->wait();
    ASSERT_TRUE(seen.complete) << c.name;
    EXPECT_FALSE(seen.result->ok) << c.name;
    EXPECT_NE(seen.result->error.find("longer than the " + std::to_string(c.limit)), std::string::npos)
        << c.name << ": " << seen.result->error;
    // The count may include the buffer that crossed the limit. For the announced size that allows
    // up to 1207 + 262144 = 263351 bytes.
    EXPECT_LE(seen.result->bytes, c.limit + 256 * 1024) << c.name << ": stopped within one buffer";
    // No earlier file was written in this test, so the folder must be empty, not merely free of
    // partial files.
    EXPECT_TRUE(folderEntries(target.path()).empty()) << c.name;
  }
  engine::net::setSettings(saved);
}

TEST_F(FileDownloads, WithoutContentLengthTheWholeBodyStillLands) {
  fs::path file = target.path() / "kelda";
  // Started without callbacks or options; the outcome is read from the handle through result().
  auto d = FileDownload::start(server.url("kelda.bundle?length=0"), file);
  d->wait();
  EXPECT_TRUE(d->result().ok) << d->result().error;
  EXPECT_TRUE(readFile(file) == body);
}

TEST_F(FileDownloads, CancelledMissingFolderAndBadAddressEndInErrors) {
  Seen cancelled;
  auto slow = FileDownload::start(server.url("kelda.bundle?slow=100000"), target.path() / "kelda",
                                  cancelled.callbacks());
  // Comes right after the start, while the slowed transfer cannot have finished. wait() is still
  // needed, since the outcome is reported only once the transfer has wound down.
  slow->cancel();
  slow->wait();
  EXPECT_EQ(cancelled.result->error, "cancelled");

  // The folder named missing is never created, and the download is expected to report that instead
  // of making it.
  auto noFolder = FileDownload::start(server.url("kelda.bundle"), target.path() / "missing" / "kelda");
  noFolder->wait();
  EXPECT_NE(noFolder->result().error.find("cannot write"), std::string::npos) << noFolder->result().error;

  Seen refused;
  auto ftp = FileDownload::start("ftp://127.0.0.1/kelda.bundle", target.path() / "kelda", refused.callbacks());
  ftp->wait();
  EXPECT_TRUE(refused.complete) << "completion is reported whatever the outcome";
  EXPECT_FALSE(refused.result->ok);
  // Covers all three attempts above, as they share this folder: neither the cancelled nor the
  // refused one left anything, and the missing folder was not created.
  EXPECT_TRUE(folderEntries(target.path()).empty());
}

TEST_F(FileDownloads, ADroppedHandleStillFinishesTheDownload) {
  engine::World world;
  std::atomic<bool> complete{false};
  fs::path file = target.path() / "kelda";
  // The returned handle is a temporary that dies at the end of this statement, so the running
  // transfer has to keep itself alive. The null first callback means no progress is reported. The
  // lambda refers to a local, which is why the test pumps frames until complete is set.
  FileDownload::start(server.url("kelda.bundle"), file, {nullptr, [&](const DownloadResult&) { complete = true; }});
  ASSERT_TRUE(testing_support::framesUntil(world, [&] { return complete.load(); }));
  EXPECT_TRUE(readFile(file) == body);
}

}  // namespace
