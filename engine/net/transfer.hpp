#pragma once
// One libcurl transfer on a worker thread of its own. The worker writes only
// this shared state; the main thread reads the atomics at any time and the
// result once `finished` reads true. `job` carries the body's progress and the
// end to the frames (real time or lockstep, see engine/core/async.hpp); a
// transfer that ends before any worker runs ends its job too (endEarly).
// Internal to engine/net.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "engine/core/async.hpp"
#include "engine/net/headers.hpp"

namespace engine::net::detail {

enum class Method { get, head };

struct Transfer {
  // Set before start, then read-only.
  std::string url;
  Method method = Method::get;
  std::FILE* file = nullptr;                     // body goes here when set, else to `body`
  int64_t maxBytes = -1;                         // a longer body fails the transfer; -1: no limit
  std::function<void(int64_t, int64_t)> onBytes;  // worker thread: received, total (-1 unknown)
  std::function<void()> onFinished;               // worker thread, after the result is set

  std::atomic<int64_t> received{0};
  std::atomic<int64_t> total{-1};
  std::atomic<bool> cancel{false};
  std::atomic<bool> finished{false};
  int64_t bodyBytes = 0;  // worker thread
  bool tooLong = false;   // worker thread
  // The result, written before `finished`.
  bool ok = false;
  std::string error;
  long status = 0;
  ResponseHeaders headers;
  std::string body;

  std::shared_ptr<BackgroundJob> job = BackgroundJob::begin();

  // Blocks until the worker has finished.
  void wait();
  // Ends a transfer that never started, with `why`.
  void endEarly(std::string why);

  std::mutex mutex;
  std::condition_variable doneSignal;
};

// Runs the transfer on a new thread; the thread keeps `t` alive until it ends.
void start(std::shared_ptr<Transfer> t);

}  // namespace engine::net::detail
