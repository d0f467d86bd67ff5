#pragma once
// A web request on libcurl: the download of an address into memory, or a
// "HEAD" request whose response headers are read. http, https and file
// addresses; certificates are checked; time limits from settings().
//
// A request starts when it is made and runs on a worker thread. Its
// AsyncOperation values (progress 0..1, done) and everything below are
// main-thread values, brought up to date at the start of each frame (see
// pump.hpp) or by wait(), so a routine can co_await it. Dropping the last
// handle abandons a running request. Each request is traced as "download"
// events with "state" "started", "progress" (with "percent", every 10 %),
// "done" or "failed" (with "error"); "HEAD" requests carry "method": "HEAD".

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/async.hpp"
#include "engine/net/headers.hpp"
#include "engine/net/pump.hpp"

namespace engine::net {

namespace detail {
struct Transfer;
}

class WebRequest : public AsyncOperation, public detail::Pollable, public std::enable_shared_from_this<WebRequest> {
 public:
  static std::shared_ptr<WebRequest> get(std::string url);
  static std::shared_ptr<WebRequest> head(std::string url);
  // head() and wait(): the blocking form.
  static std::shared_ptr<WebRequest> headNow(std::string url);
  ~WebRequest() override;

  const std::string& url() const { return url_; }
  bool isHead() const { return head_; }

  // Empty while running and after success; the reason after a failure
  // (including an error status: "The requested URL returned error: 404").
  const std::string& error() const { return error_; }
  bool succeeded() const { return done && error_.empty(); }
  long responseCode() const { return status_; }  // 0 for file addresses
  // Bytes received so far.
  int64_t downloadedBytes() const { return received_; }
  // The received body, once done.
  const std::string& bytes() const { return body_; }
  std::optional<std::string> responseHeader(std::string_view name) const { return headers_.get(name); }
  const ResponseHeaders& responseHeaders() const { return headers_; }

  // Blocks until the request has ended; its values are final afterwards.
  void wait();
  void abort();

  bool poll() override;

 private:
  WebRequest(std::string url, bool head);
  static std::shared_ptr<WebRequest> make(std::string url, bool head);
  void finish();

  std::string url_;
  bool head_;
  std::shared_ptr<detail::Transfer> transfer_;
  std::string error_;
  long status_ = 0;
  int64_t received_ = 0;
  int lastTracedStep_ = 0;
  std::string body_;
  ResponseHeaders headers_;
};

}  // namespace engine::net
