#pragma once
// An asynchronous download of an address into a file.
//
// The body goes to a temporary file beside the target (".NAME.part-..."), which
// is moved into place only when the transfer completed, its length matches the
// announced Content-Length and, when one is given, the expected size. A body
// that grows past the expected size (or, without one, past
// settings().maxFileBytes) ends the transfer at once. Any other
// end removes the temporary file and leaves an earlier file at the target
// untouched. The download runs to its end even when nobody holds the handle.
//
// Callbacks: onProgress gets the percentage 0..100 whenever it changes (and 100
// before a successful completion); onComplete gets the outcome once, whatever
// it is. By default both run on the download's worker thread, so they must only
// hand plain values on (atomics, or the copies they are given); with
// CallbackThread::main they run on the main thread at the start of a frame.
// Lockstep runs (engine/core/async.hpp) run both on the main thread whatever
// was asked, and move the file into place there, on the frame the end is seen,
// so that the outcome and the percentages (in tenths) fall on fixed frames.
// The AsyncOperation values (progress, done) are main-thread values as for
// WebRequest; percent() and finished() may be read from any thread.
// Traced as "download" events like WebRequest, with "file" on "started".

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/async.hpp"
#include "engine/net/pump.hpp"

namespace engine::net {

namespace detail {
struct Transfer;
}

struct DownloadResult {
  bool ok = false;
  std::string error;  // empty when ok
  int64_t bytes = 0;  // received
  long status = 0;    // HTTP status; 0 for file addresses or no answer
  std::filesystem::path file;
};

enum class CallbackThread { worker, main };

struct DownloadCallbacks {
  std::function<void(int percent)> onProgress;
  std::function<void(const DownloadResult&)> onComplete;
};

struct DownloadOptions {
  std::optional<int64_t> expectedSize;
  CallbackThread callbacks = CallbackThread::worker;
  // Flush the file to disk before it is moved into place. Off by default: it
  // costs about as much as the transfer itself on a fast link, and a bundle
  // that a crash left with the right length but lost blocks fails its
  // checksums when loaded, so it is caught there.
  bool syncToDisk = false;
};

class FileDownload : public AsyncOperation,
                     public detail::Pollable,
                     public std::enable_shared_from_this<FileDownload> {
 public:
  static std::shared_ptr<FileDownload> start(std::string url, std::filesystem::path file,
                                             DownloadCallbacks callbacks = {}, DownloadOptions options = {});
  ~FileDownload() override;

  const std::string& url() const { return url_; }
  const std::filesystem::path& file() const { return file_; }
  int percent() const { return percent_; }
  bool finished() const { return finished_; }
  // The outcome, once finished() reads true.
  const DownloadResult& result() const { return result_; }

  void cancel();
  // Blocks until the download has ended (main-thread callbacks run here).
  void wait();

  bool poll() override;

 private:
  FileDownload(std::string url, std::filesystem::path file, DownloadCallbacks callbacks, DownloadOptions options);
  void onBytes(int64_t received, int64_t total);
  void onFinished();
  void settle(bool cancelled);
  void fail(std::string error);

  std::string url_;
  std::filesystem::path file_;
  std::filesystem::path temp_;
  DownloadCallbacks callbacks_;
  DownloadOptions options_;
  std::shared_ptr<detail::Transfer> transfer_;
  std::atomic<int> percent_{0};
  std::atomic<bool> finished_{false};
  DownloadResult result_;
  int deliveredPercent_ = 0;
  int lastTracedStep_ = 0;
  bool completionInPoll_ = false;  // failed before any worker ran
  bool lockstep_;
  bool workerCallbacks_ = false;
  bool closed_ = false;  // the temporary file was written out and closed
};

// Removes from `folder` the temporary files of downloads whose process is gone
// (a kill or a crash mid-transfer); those of running processes stay.
void removeStalePartials(const std::filesystem::path& folder);

}  // namespace engine::net
