#pragma once
// Threads that a module starts and owns, one job each. Ended ones are joined
// as new ones start; stopAll() asks the others to stop (each job's own cancel
// call) and joins them. For jobs that must not outlive the process, such as
// transfers and archive reads whose libraries are torn down at exit.

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class WorkerThreads {
 public:
  // `cancel` may be called from any thread while `job` runs.
  void launch(std::function<void()> cancel, std::function<void()> job) {
    std::lock_guard lock(mutex_);
    std::erase_if(running_, [](Running& r) {
      if (!*r.ended) return false;
      r.thread.join();
      return true;
    });
    auto ended = std::make_shared<std::atomic<bool>>(false);
    std::thread thread([job = std::move(job), ended] {
      job();
      *ended = true;
    });
    running_.push_back({std::move(cancel), std::move(thread), std::move(ended)});
  }

  // Joins every thread but the calling one (a job may end the program).
  void stopAll() {
    std::vector<Running> all;
    {
      std::lock_guard lock(mutex_);
      all.swap(running_);
    }
    for (auto& r : all)
      if (r.cancel) r.cancel();
    for (auto& r : all) {
      if (r.thread.get_id() == std::this_thread::get_id())
        r.thread.detach();
      else if (r.thread.joinable())
        r.thread.join();
    }
  }

 private:
  struct Running {
    std::function<void()> cancel;
    std::thread thread;
    std::shared_ptr<std::atomic<bool>> ended;
  };
  std::mutex mutex_;
  std::vector<Running> running_;
};

}  // namespace engine
