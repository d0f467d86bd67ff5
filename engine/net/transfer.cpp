#include "engine/net/transfer.hpp"

#include <curl/curl.h>

#include <chrono>
#include <thread>
#include <vector>

#include "engine/core/worker_threads.hpp"
#include "engine/net/settings.hpp"

namespace engine::net {
namespace {
std::mutex g_settingsMutex;
Settings g_settings;
}  // namespace

Settings settings() {
  std::lock_guard lock(g_settingsMutex);
  return g_settings;
}

void setSettings(const Settings& s) {
  std::lock_guard lock(g_settingsMutex);
  g_settings = s;
}

namespace detail {
namespace {

// The worker threads, never destroyed (a worker may still report in while the
// process exits); whatever runs at exit is cancelled and joined then, so that
// libcurl is never torn down under a running transfer (a cancelled transfer
// ends at its next progress call, within about a second).
WorkerThreads& workers() {
  struct ExitGuard {
    ~ExitGuard() { workers().stopAll(); }
  };
  static WorkerThreads* threads = new WorkerThreads;
  static ExitGuard guard;
  return *threads;
}

void globalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}
}  // namespace
}  // namespace detail

void initialise() { detail::globalInit(); }

void stopAll() { detail::workers().stopAll(); }

namespace detail {
namespace {

size_t onBody(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  size_t n = size * count;
  if (t->maxBytes >= 0 && t->bodyBytes + static_cast<int64_t>(n) > t->maxBytes) {
    t->tooLong = true;
    return 0;  // ends the transfer before anything past the limit is kept
  }
  t->bodyBytes += static_cast<int64_t>(n);
  if (t->file) {
    if (std::fwrite(data, 1, n, t->file) != n) return 0;  // a failed write ends the transfer
  } else {
    t->body.append(data, n);
  }
  return n;
}

size_t onHeader(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  if (!t->headers.addLine(std::string_view(data, size * count))) return 0;  // ends the transfer
  return size * count;
}

int onProgress(void* user, curl_off_t dltotal, curl_off_t dlnow, curl_off_t, curl_off_t) {
  auto* t = static_cast<Transfer*>(user);
  if (t->cancel) return 1;
  int64_t total = dltotal > 0 ? static_cast<int64_t>(dltotal) : -1;
  if (dlnow != t->received.load(std::memory_order_relaxed) || total != t->total.load(std::memory_order_relaxed)) {
    t->received = static_cast<int64_t>(dlnow);
    t->total = total;
    if (total > 0 && t->method == Method::get) t->job->report(static_cast<double>(dlnow) / static_cast<double>(total));
    if (t->onBytes) t->onBytes(static_cast<int64_t>(dlnow), total);
  }
  return 0;
}

void run(Transfer& t) {
  Settings s = settings();
  CURL* curl = curl_easy_init();
  if (!curl) {
    t.error = "the web request could not be set up";
    return;
  }
  char errorText[CURL_ERROR_SIZE] = {};
  curl_easy_setopt(curl, CURLOPT_URL, t.url.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https,file");
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, s.connectTimeoutMs);
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, s.stallSeconds);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
  curl_easy_setopt(curl, CURLOPT_USERAGENT, "vont/1");
  curl_easy_setopt(curl, CURLOPT_BUFFERSIZE, 256L * 1024L);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, onBody);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &t);
  curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, onHeader);
  curl_easy_setopt(curl, CURLOPT_HEADERDATA, &t);
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, onProgress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &t);
  if (t.method == Method::head) {
    curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, s.headTimeoutMs);
  } else {
    curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);  // an error page is not the file
  }

  CURLcode code = curl_easy_perform(curl);
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &t.status);
  curl_off_t downloaded = 0;
  curl_easy_getinfo(curl, CURLINFO_SIZE_DOWNLOAD_T, &downloaded);
  t.received = static_cast<int64_t>(downloaded);
  curl_off_t announced = -1;
  curl_easy_getinfo(curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced);
  if (announced >= 0 && t.method == Method::get) t.total = static_cast<int64_t>(announced);
  curl_easy_cleanup(curl);
  // The last progress call may have come before the last bytes.
  if (t.total > 0 && t.method == Method::get)
    t.job->report(static_cast<double>(t.received) / static_cast<double>(t.total));

  if (code == CURLE_ABORTED_BY_CALLBACK && t.cancel) {
    t.error = "cancelled";
  } else if (code == CURLE_WRITE_ERROR && t.tooLong) {
    t.error = "the answer is longer than the " + std::to_string(t.maxBytes) + " bytes allowed";
  } else if (code != CURLE_OK) {
    t.error = errorText[0] ? errorText : curl_easy_strerror(code);
  } else if (t.status >= 400) {
    t.error = "The requested URL returned error: " + std::to_string(t.status);
  } else {
    t.ok = true;
  }
}

}  // namespace

void Transfer::wait() {
  std::unique_lock lock(mutex);
  doneSignal.wait(lock, [&] { return finished.load(); });
}

void Transfer::endEarly(std::string why) {
  error = std::move(why);
  finished = true;
  job->end();
}

void start(std::shared_ptr<Transfer> t) {
  // On the thread that starts the request (the main thread), never on a
  // worker: libcurl's set-up of its TLS library must not race the exit.
  globalInit();
  std::weak_ptr<Transfer> weak = t;
  auto cancel = [weak] {
    if (auto running = weak.lock()) running->cancel = true;
  };
  workers().launch(cancel, [t] {
    run(*t);
    if (t->onFinished) t->onFinished();
    t->onBytes = nullptr;  // they may hold their owner: let it go
    t->onFinished = nullptr;
    {
      std::lock_guard lock(t->mutex);
      t->finished = true;
    }
    t->doneSignal.notify_all();
    t->job->end();
  });
}

}  // namespace detail
}  // namespace engine::net
