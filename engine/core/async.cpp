/*
 * Shares progress between a worker thread and the main thread, guarding each job's fields with its
 * own mutex. report() and end() record the worker's state and wake waiters; in lockstep, stepAll()
 * advances a separate seen state that fraction(), point() and ended() answer from. A global list
 * of weak pointers finds the jobs to step without keeping them alive.
 */
#include "engine/core/async.hpp"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <vector>

namespace engine {
namespace {
std::atomic<bool> g_lockstep{false};
std::mutex g_jobsMutex;
std::vector<std::weak_ptr<BackgroundJob>> g_jobs;  // in the order they began

// The small addend absorbs rounding: 0.7999999999999999 counts as point 8, not 7.
int pointOf(double fraction) {
  return std::clamp(static_cast<int>(std::floor(fraction * BackgroundJob::kPoints + 1e-9)), 0, BackgroundJob::kPoints);
}
}  // namespace

namespace lockstep {
void setEnabled(bool on) { g_lockstep = on; }
bool enabled() { return g_lockstep; }
}  // namespace lockstep

std::shared_ptr<BackgroundJob> BackgroundJob::begin() {
  auto job = std::make_shared<BackgroundJob>();
  std::lock_guard lock(g_jobsMutex);
  g_jobs.push_back(job);
  return job;
}

void BackgroundJob::report(double fraction) {
  {
    std::lock_guard lock(mutex_);
    // Written as a negation so that NaN is refused too.
    if (!(fraction > fraction_)) return;
    fraction_ = std::min(fraction, 1.0);
  }
  changed_.notify_all();
}

void BackgroundJob::end() {
  {
    std::lock_guard lock(mutex_);
    workerEnded_ = true;
  }
  changed_.notify_all();
}

double BackgroundJob::fraction() const {
  std::lock_guard lock(mutex_);
  if (!lockstep::enabled() || seenEnd_) return fraction_;
  return static_cast<double>(seenPoint_) / kPoints;
}

int BackgroundJob::point() const {
  std::lock_guard lock(mutex_);
  if (!lockstep::enabled() || seenEnd_) return pointOf(fraction_);
  return seenPoint_;
}

bool BackgroundJob::ended() const {
  std::lock_guard lock(mutex_);
  return lockstep::enabled() ? seenEnd_ : workerEnded_;
}

void BackgroundJob::waitForEnd() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [&] { return workerEnded_; });
  seenEnd_ = true;
  seenPoint_ = std::min(pointOf(fraction_), kPoints - 1);
}

void BackgroundJob::stop() {
  std::lock_guard lock(mutex_);
  stopped_ = true;
}

bool BackgroundJob::stopped() const {
  std::lock_guard lock(mutex_);
  return stopped_;
}

void BackgroundJob::abandon() {
  std::lock_guard lock(mutex_);
  abandoned_ = true;
}

// The caller holds mutex_. A stopped job yields its seen point, so step() can then move it only to
// the end.
int BackgroundJob::reachable() const {
  // The last tenth (the whole) is seen as the end, never as progress.
  return stopped_ ? seenPoint_ : std::min(pointOf(fraction_), kPoints - 1);
}

void BackgroundJob::step() {
  std::unique_lock lock(mutex_);
  if (seenEnd_ || abandoned_) return;
  changed_.wait(lock, [&] { return reachable() > seenPoint_ || workerEnded_ || abandoned_; });
  if (abandoned_) return;
  // One point per call, even if the worker is far ahead: if it ended at 0.35 with point 1 seen,
  // the calls give 2, 3, then the end.
  if (reachable() > seenPoint_)
    ++seenPoint_;
  else
    seenEnd_ = true;
}

void BackgroundJob::stepAll() {
  std::vector<std::shared_ptr<BackgroundJob>> jobs;
  {
    std::lock_guard lock(g_jobsMutex);
    std::erase_if(g_jobs, [](const std::weak_ptr<BackgroundJob>& weak) {
      auto job = weak.lock();
      if (!job) return true;
      // Lock order is g_jobsMutex, then mutex_. Declared after job, this lock is released before a
      // last reference could destroy the mutex.
      std::lock_guard jobLock(job->mutex_);
      return job->abandoned_ || job->seenEnd_ || (!lockstep::enabled() && job->workerEnded_);
    });
    if (!lockstep::enabled()) return;
    for (auto& weak : g_jobs)
      if (auto job = weak.lock()) jobs.push_back(std::move(job));
  }
  // Stepping may block on a worker, so g_jobsMutex is already released and begin() can proceed
  // meanwhile.
  for (auto& job : jobs) job->step();
}

size_t BackgroundJob::running() {
  std::lock_guard lock(g_jobsMutex);
  return static_cast<size_t>(std::count_if(g_jobs.begin(), g_jobs.end(), [](auto& weak) { return !weak.expired(); }));
}

}  // namespace engine
