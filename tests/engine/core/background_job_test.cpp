// Background work seen by the frames: in lockstep one tenth (or the end) per
// frame, whatever the worker thread's pace; in real time, the latest state.

#include "engine/core/async.hpp"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/core/world.hpp"
#include "tests/support/lockstep.hpp"

namespace {

struct JobCase {
  const char* what;
  std::vector<double> reports;  // what the worker reports, in order, before it ends
  int stopAfterFrame;           // the main thread stops the job after this frame; -1: never
  std::string seen;             // per frame: the point seen after it, "E" once the end is seen
};

class LockstepJob : public ::testing::TestWithParam<JobCase> {};

TEST_P(LockstepJob, MovesOnePointAFrameWhateverTheWorkersPace) {
  const JobCase& c = GetParam();
  testing_support::Lockstep lockstep;
  engine::World world;
  auto job = engine::BackgroundJob::begin();
  std::thread worker([job, reports = c.reports] {
    for (double f : reports) job->report(f);
    job->end();
  });
  std::string seen;
  for (int frame = 1; frame <= 12 && !job->ended(); ++frame) {
    world.frame(0.02f);
    seen += job->ended() ? "E" : std::to_string(job->point());
    if (frame == c.stopAfterFrame) job->stop();
  }
  worker.join();
  EXPECT_EQ(seen, c.seen) << c.what;
  EXPECT_EQ(engine::BackgroundJob::running(), 1u) << "forgotten at the next frame end";
  world.frame(0.02f);
  EXPECT_EQ(engine::BackgroundJob::running(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Jobs, LockstepJob,
    ::testing::Values(JobCase{"no progress: the end on the first frame", {}, -1, "E"},
                      JobCase{"a third done, then failed", {0.1, 0.35, 0.2}, -1, "123E"},
                      JobCase{"the whole: nine tenths, then the end", {0.05, 0.5, 1.0}, -1, "123456789E"},
                      JobCase{"a jump straight to the whole", {1.0}, -1, "123456789E"},
                      JobCase{"stopped at a fifth: no further progress is seen", {1.0}, 2, "12E"}),
    [](const auto& p) { return "Case" + std::to_string(p.index); });

TEST(RealTimeJob, ShowsTheWorkersLatestStateAtOnce) {
  engine::World world;
  auto job = engine::BackgroundJob::begin();
  std::thread([job] {
    job->report(0.47);
    job->end();
  }).join();
  EXPECT_TRUE(job->ended()) << "no frame is needed";
  EXPECT_DOUBLE_EQ(job->fraction(), 0.47);
  EXPECT_EQ(job->point(), 4);
  world.frame(0.02f);
  EXPECT_EQ(engine::BackgroundJob::running(), 0u);
}

TEST(LockstepJobWait, BlockingForTheEndSeesItAtOnceAndAbandonedJobsAreNotWaitedFor) {
  testing_support::Lockstep lockstep;
  engine::World world;
  auto waited = engine::BackgroundJob::begin();
  std::thread worker([waited] {
    waited->report(0.6);
    waited->end();
  });
  waited->waitForEnd();
  worker.join();
  EXPECT_TRUE(waited->ended());
  EXPECT_DOUBLE_EQ(waited->fraction(), 0.6);

  // A worker that never ends: once abandoned, frames go on without it.
  auto abandoned = engine::BackgroundJob::begin();
  abandoned->abandon();
  world.frames(3, 0.02f);
  EXPECT_FALSE(abandoned->ended());
  EXPECT_EQ(engine::BackgroundJob::running(), 0u);
}

}  // namespace
