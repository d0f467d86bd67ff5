/*
 * Joins a main-thread handle to the Transfer that a worker fills. make sets the transfer up and
 * starts it, then poll or wait notices that its job has ended and calls finish, which copies the
 * result into the handle's plain members. Once done is set those members no longer change, and
 * poll, wait and abort return at once.
 */
#include "engine/net/web_request.hpp"

#include "engine/net/settings.hpp"
#include "engine/net/transfer.hpp"
#include "engine/net/url.hpp"

namespace engine::net {

WebRequest::WebRequest(std::string url, bool head) : url_(std::move(url)), head_(head) {}

std::shared_ptr<WebRequest> WebRequest::make(std::string url, bool head) {
  // The constructor is private, so std::make_shared could not call it.
  std::shared_ptr<WebRequest> r(new WebRequest(std::move(url), head));
  auto t = std::make_shared<detail::Transfer>();
  t->url = r->url_;
  t->method = head ? detail::Method::head : detail::Method::get;
  t->maxBytes = settings().maxBodyBytes;
  r->transfer_ = t;
  detail::traceState(r->url_, "started", head ? nlohmann::json{{"method", "HEAD"}} : nlohmann::json::object());
  if (!isFetchableUrl(r->url_)) {
    // The caller still gets a handle; the refusal shows up through poll or wait like other
    // failures.
    t->endEarly("only http, https and file addresses can be fetched: '" + r->url_ + "'");
  } else {
    detail::start(t);
  }
  detail::track(r);
  return r;
}

std::shared_ptr<WebRequest> WebRequest::get(std::string url) { return make(std::move(url), false); }
std::shared_ptr<WebRequest> WebRequest::head(std::string url) { return make(std::move(url), true); }

std::shared_ptr<WebRequest> WebRequest::headNow(std::string url) {
  auto r = head(std::move(url));
  r->wait();
  return r;
}

// The worker holds its own reference to the Transfer, so it can run on to its next progress call
// after the handle is gone.
WebRequest::~WebRequest() {
  if (transfer_) {
    transfer_->cancel = true;
    transfer_->job->abandon();
  }
}

bool WebRequest::poll() {
  if (done) return true;
  auto& t = *transfer_;
  auto& job = *t.job;
  if (job.ended()) {
    finish();
    return true;
  }
  // Read once, so that the test and the product below use the same value while the worker may
  // change it.
  int64_t total = t.total;
  // Lockstep runs see whole tenths, so the count follows them.
  received_ = !lockstep::enabled() ? t.received.load()
              : total > 0          ? static_cast<int64_t>(job.fraction() * static_cast<double>(total))
                                   : 0;
  if (total > 0) {
    progress = static_cast<float>(job.fraction());
    int step = job.point();
    // Each tenth is traced at most once, and a jump from 2 to 5 traces only 50 percent. Step 10 is
    // left to the "done" event.
    if (step > lastTracedStep_ && step < 10) {
      lastTracedStep_ = step;
      detail::traceState(url_, "progress", {{"percent", step * 10}});
    }
  }
  return false;
}

void WebRequest::finish() {
  auto& t = *transfer_;
  // Once aborted, the request ends as cancelled even if the worker got to the
  // end first: the outcome must not hang on which of the two came first.
  bool cancelled = t.job->stopped();
  // An empty error_ means success, so a failure without a text must still get one.
  error_ = cancelled ? "cancelled" : t.ok ? "" : (t.error.empty() ? "failed" : t.error);
  status_ = t.status;
  // A cancelled request keeps the count of its last poll and an empty body.
  if (!cancelled) {
    received_ = t.received;
    body_ = std::move(t.body);
  }
  headers_ = t.headers;
  if (error_.empty()) progress = 1;
  done = true;
  nlohmann::json extra = head_ ? nlohmann::json{{"method", "HEAD"}} : nlohmann::json::object();
  if (error_.empty()) {
    extra["bytes"] = received_;
    detail::traceState(url_, "done", std::move(extra));
  } else {
    extra["error"] = error_;
    detail::traceState(url_, "failed", std::move(extra));
  }
}

void WebRequest::wait() {
  if (done) return;
  transfer_->job->waitForEnd();
  finish();
}

// Only asks for the end: done stays false until a later poll or wait runs finish.
void WebRequest::abort() {
  if (done) return;
  transfer_->cancel = true;
  transfer_->job->stop();
}

}  // namespace engine::net
