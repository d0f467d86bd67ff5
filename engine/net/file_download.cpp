/*
 * Fetches an address into a temporary file and renames it over the target once the checks pass.
 * start() sets up the transfer, whose worker reports through onBytes and onFinished; settle() then
 * decides the outcome, on the worker normally and inside poll() in lockstep runs. poll() runs on
 * the main thread, from the pump or from wait(), and publishes progress, trace events and any
 * callbacks due there. The two threads meet in the atomics percent_ and finished_, and result_ is
 * complete before finished_ turns true.
 */
#include "engine/net/file_download.hpp"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstring>

#include "engine/net/settings.hpp"
#include "engine/net/transfer.hpp"
#include "engine/net/url.hpp"

namespace engine::net {
namespace fs = std::filesystem;
namespace {
std::atomic<unsigned> g_serial{0};

constexpr const char* kPartMark = ".part-";

// For "/data/a.zip" in process 4711 this gives "/data/.a.zip.part-4711-1". Staying in the target's
// folder keeps the later rename within one file system; the process id lets removeStalePartials
// find the owner, and the serial separates downloads of one process.
fs::path temporaryFor(const fs::path& file) {
  return file.parent_path() / ("." + file.filename().string() + kPartMark + std::to_string(::getpid()) + "-" +
                               std::to_string(++g_serial));
}

// The process id in ".NAME.part-PID-N"; 0 when the name is not of that form.
long partialOwner(const std::string& name) {
  if (name.empty() || name[0] != '.') return 0;
  // Searches from the end, because NAME may contain the mark itself.
  size_t mark = name.rfind(kPartMark);
  if (mark == std::string::npos) return 0;
  std::string rest = name.substr(mark + std::strlen(kPartMark));
  size_t dash = rest.find('-');
  if (dash == 0 || dash == std::string::npos || rest.find_first_not_of("0123456789-") != std::string::npos) return 0;
  long pid = 0;
  auto [end, ec] = std::from_chars(rest.data(), rest.data() + dash, pid);
  // A number too large for long also ends up as 0, so such a file is left alone.
  return ec == std::errc() && end == rest.data() + dash ? pid : 0;
}

// The flush comes before fsync, which sees only what has left the stream's buffer. fclose runs
// even after a failure, so the stream is always released, and its own error counts too.
bool finishFile(std::FILE* f, bool sync) {
  bool ok = std::fflush(f) == 0 && (!sync || ::fsync(::fileno(f)) == 0);
  return std::fclose(f) == 0 && ok;
}
}  // namespace

void removeStalePartials(const fs::path& folder) {
  std::error_code ec;
  for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
    long pid = partialOwner(it->path().filename().string());
    if (pid <= 0 || pid == ::getpid()) continue;
    // Signal 0 delivers nothing and only tests whether the process exists. Only ESRCH means it is
    // gone; a process we may not signal still keeps its file. Ids beyond 32 bits are ruled out
    // before the cast could cut them down to another process's id.
    bool gone = pid > INT32_MAX || (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH);
    if (gone) fs::remove(it->path(), ec);
  }
}

FileDownload::FileDownload(std::string url, fs::path file, DownloadCallbacks callbacks, DownloadOptions options)
    : url_(std::move(url)),
      file_(std::move(file)),
      callbacks_(std::move(callbacks)),
      options_(options),
      lockstep_(lockstep::enabled()) {
  result_.file = file_;
  // Lockstep runs settle the download on the main thread, and hand everything
  // on there, on the frame the end is seen.
  workerCallbacks_ = options_.callbacks == CallbackThread::worker && !lockstep_;
}

std::shared_ptr<FileDownload> FileDownload::start(std::string url, fs::path file, DownloadCallbacks callbacks,
                                                  DownloadOptions options) {
  std::shared_ptr<FileDownload> d(new FileDownload(std::move(url), std::move(file), std::move(callbacks), options));
  d->transfer_ = std::make_shared<detail::Transfer>();
  auto& t = *d->transfer_;
  t.url = d->url_;
  t.maxBytes = options.expectedSize ? *options.expectedSize : settings().maxFileBytes;
  detail::traceState(d->url_, "started", {{"file", d->file_.string()}});
  // Registered before the checks, so that a download refused below is still polled and reports its
  // failure through onComplete.
  detail::keep(d);
  if (!isFetchableUrl(d->url_)) {
    d->fail("only http, https and file addresses can be fetched: '" + d->url_ + "'");
    return d;
  }
  if (d->file_.filename().empty()) {
    d->fail("no file to download into: '" + d->file_.string() + "'");
    return d;
  }
  d->temp_ = temporaryFor(d->file_);
  t.file = std::fopen(d->temp_.c_str(), "wb");
  if (!t.file) {
    d->fail("cannot write '" + d->temp_.string() + "': " + std::strerror(errno));
    return d;
  }
  // Both closures share ownership of the download, so the worker can call into it after the caller
  // has dropped the handle.
  t.onBytes = [self = d](int64_t received, int64_t total) { self->onBytes(received, total); };
  t.onFinished = [self = d] { self->onFinished(); };
  // Comes last: the worker may run at once and needs the file, limit and closures in place.
  detail::start(d->transfer_);
  return d;
}

FileDownload::~FileDownload() = default;

// For failures before a worker exists. completionInPoll_ makes poll() deliver onComplete even when
// worker callbacks were asked for, and keeps a lockstep poll from calling settle().
void FileDownload::fail(std::string error) {
  result_.error = error;
  completionInPoll_ = true;
  finished_ = true;
  transfer_->endEarly(std::move(error));
}

void FileDownload::onBytes(int64_t received, int64_t total) {
  if (total <= 0 || lockstep_) return;  // lockstep: the frames step the percentage
  // Rounds down and never goes back: 999 of 1000 bytes is 99, and a repeated or lower value is
  // ignored.
  int p = static_cast<int>(received * 100 / total);
  if (p >= 100 || p <= percent_) return;  // 100 only once the file is in place
  percent_ = p;
  if (workerCallbacks_ && callbacks_.onProgress) callbacks_.onProgress(p);
}

// Worker thread: the transfer has ended.
void FileDownload::onFinished() {
  auto& t = *transfer_;
  // Closed before settle() measures and renames the file, since buffered bytes would be missing
  // from its size.
  closed_ = finishFile(t.file, options_.syncToDisk);
  t.file = nullptr;
  if (!lockstep_) settle(false);
}

// The temporary file goes into place or away, and the outcome is known.
void FileDownload::settle(bool cancelled) {
  // The first error found stands, as each later check runs only while error is empty. With 1000
  // bytes announced and 990 on disk, the rename is skipped and the temporary file removed.
  auto& t = *transfer_;
  result_.bytes = t.received;
  result_.status = t.status;
  std::error_code ec;
  std::string error = cancelled ? "cancelled" : t.ok ? "" : (t.error.empty() ? "failed" : t.error);
  bool closed = closed_;
  int64_t length = static_cast<int64_t>(fs::file_size(temp_, ec));
  if (error.empty() && (!closed || ec)) error = "cannot write '" + temp_.string() + "'";
  if (error.empty() && t.total >= 0 && length != t.total)
    error = "received " + std::to_string(length) + " of " + std::to_string(t.total) + " bytes";
  if (error.empty() && options_.expectedSize && length != *options_.expectedSize)
    error = "received " + std::to_string(length) + " bytes, expected " + std::to_string(*options_.expectedSize);
  if (error.empty()) {
    fs::rename(temp_, file_, ec);
    if (ec) error = "cannot move the download to '" + file_.string() + "': " + ec.message();
  }
  if (!error.empty()) fs::remove(temp_, ec);
  result_.ok = error.empty();
  result_.error = error;
  if (result_.ok) percent_ = 100;
  if (workerCallbacks_) {
    if (result_.ok && callbacks_.onProgress) callbacks_.onProgress(100);
    if (callbacks_.onComplete) callbacks_.onComplete(result_);
  }
  // Set last, after the callbacks, so whoever reads finished() as true finds result_ filled in.
  finished_ = true;
}

bool FileDownload::poll() {
  if (done) return true;
  auto& job = *transfer_->job;
  // Read once, so that the whole poll acts on a single answer even if the worker ends meanwhile.
  const bool ended = job.ended();
  if (lockstep_) {
    if (ended && !completionInPoll_)
      settle(job.stopped());
    else if (!ended)
      percent_ = std::max<int>(percent_, job.point() * 10);
  }
  int p = percent_;
  progress = static_cast<float>(p) / 100.0f;
  // Traces at most one step per poll: a jump from 12 to 47 emits only 40. Step 10 is left to the
  // "done" event.
  if (int step = p / 10; step > lastTracedStep_ && step < 10) {
    lastTracedStep_ = step;
    detail::traceState(url_, "progress", {{"percent", step * 10}});
  }
  const bool mainThread = !workerCallbacks_;
  if (mainThread && p != deliveredPercent_ && callbacks_.onProgress) callbacks_.onProgress(p);
  deliveredPercent_ = p;
  if (!ended) return false;

  // Set before the callback, so a wait() or poll() made from inside it returns at once.
  done = true;
  if (mainThread || completionInPoll_)
    if (callbacks_.onComplete) callbacks_.onComplete(result_);
  if (result_.ok)
    detail::traceState(url_, "done", {{"bytes", result_.bytes}});
  else
    detail::traceState(url_, "failed", {{"error", result_.error}});
  return true;
}

void FileDownload::cancel() {
  if (!transfer_ || done) return;
  // Only asks the transfer to stop; the outcome still arrives through the usual end.
  transfer_->cancel = true;
  // Lockstep: cancelled it is, however far the worker got meanwhile.
  if (lockstep_) transfer_->job->stop();
}

void FileDownload::wait() {
  if (done) return;
  transfer_->job->waitForEnd();
  // Delivers the end here; the pump's own next poll then finds done set and drops its entry.
  poll();
}

}  // namespace engine::net
