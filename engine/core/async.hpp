#pragma once
// Work that completes over several frames.
//
// AsyncOperation: what game code holds and co_awaits (scene load, bundle load,
// web request). Main-thread values: whoever drives the operation writes them.
//
// BackgroundJob: the shared state between the worker thread doing such work and
// the main thread. The worker reports how far it got and when it has ended; the
// main thread reads fraction() and ended(). How those meet the frames depends
// on the run:
// - real time (the default; windowed runs): the main thread sees the worker's
//   latest state, on whichever frame first looks;
// - lockstep (headless runs, see lockstep::setEnabled): progress is seen in
//   tenths. At the end of every frame the frame loop waits until each running
//   job has reached its next tenth or its end, and moves what the main thread
//   sees on by exactly one of those points. A job therefore reports progress,
//   completes or fails on a frame that depends only on the work (how many bytes
//   a transfer got before it ended, not how fast they came), never on the
//   machine's speed or load.

#include <condition_variable>
#include <memory>
#include <mutex>

namespace engine {

struct AsyncOperation {
  float progress = 0;  // 0..1
  bool done = false;
  virtual ~AsyncOperation() = default;
};

using AsyncHandle = std::shared_ptr<AsyncOperation>;

namespace lockstep {
// Set before any background work starts (the runner does, for headless runs).
void setEnabled(bool on);
bool enabled();
}  // namespace lockstep

class BackgroundJob {
 public:
  static constexpr int kPoints = 10;  // progress is seen in tenths

  // A job the frames step from now until its end is seen or it is abandoned.
  static std::shared_ptr<BackgroundJob> begin();

  // ---- the worker
  // How much of the work is done, 0..1; smaller values than before are ignored.
  void report(double fraction);
  // The worker has written its result and touches nothing of it afterwards.
  void end();

  // ---- the main thread
  // Real time: the worker's latest fraction. Lockstep: the tenth the frames
  // have reached, until the end is seen; then the worker's last fraction.
  double fraction() const;
  // Whole tenths of fraction().
  int point() const;
  bool ended() const;
  // Blocks until the worker has ended; ended() reads true afterwards.
  void waitForEnd();
  // The main thread has given up on the work (a cancelled transfer): the frames
  // see no further progress, only the end, once the worker has stopped.
  void stop();
  bool stopped() const;
  // Nobody looks at the job any more; the frames stop waiting for it.
  void abandon();

  // The frame loop calls this at the end of every frame: in lockstep it waits
  // for each running job as described above, then forgets the ended ones.
  static void stepAll();
  // Jobs the frame loop still holds: each until the frame end after the one
  // on which its end was seen (or it was abandoned).
  static size_t running();

 private:
  // Lockstep: moves the seen state on by one point, waiting for the worker.
  void step();
  int reachable() const;  // the last progress point the worker has reached that can be seen

  mutable std::mutex mutex_;
  std::condition_variable changed_;
  double fraction_ = 0;
  bool workerEnded_ = false;
  bool stopped_ = false;
  bool abandoned_ = false;
  int seenPoint_ = 0;
  bool seenEnd_ = false;
};

}  // namespace engine
