#pragma once
// A small HTTP/1.1 file server on the loopback address, for tests and demos of
// content downloads: GET and HEAD of the files under one folder, each answer
// with Content-Length (unless told otherwise) and the connection closed after
// it. It can slow a transfer down, cut it after some bytes of the body, or
// answer every request with an error status; the same settings can be given
// per request in the query: ?slow=BYTES_PER_SECOND&cut=BYTES&status=CODE&length=0
// (other query keys are ignored).
//
// Hostile modes, for the clients' defences:
//   endless=1          GET sends the file, then more bytes without end and without
//                      a Content-Length (HEAD still announces the file's length)
//   hang=head|all      HEAD requests (or every request) are read and never answered
//   duplength=same|differ  Content-Length is sent twice, equal or one byte apart
//   cut=N&length=0     the body stops after N bytes with no length to tell
// Every number is bounded (a value out of range is answered with 400), and a
// stop() ends every connection, endless or hanging ones too, within a moment.

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace content_server {

struct Options {
  std::filesystem::path root;
  uint16_t port = 0;          // 0: a free port chosen by the system
  int64_t bytesPerSecond = 0;  // 0: as fast as the socket takes it
  int64_t cutAfter = -1;      // close the connection after this many body bytes
  int errorStatus = 0;        // answer every request with this status
  bool sendLength = true;     // send Content-Length
  bool endless = false;
  std::optional<std::string> hang;             // "head" or "all"
  std::optional<std::string> duplicateLength;  // "same" or "differ"
};

class Server {
 public:
  explicit Server(Options options);
  ~Server();
  Server(const Server&) = delete;
  Server& operator=(const Server&) = delete;

  // Binds 127.0.0.1 and starts serving; false (with error()) when it cannot.
  bool start();
  void stop();

  uint16_t port() const { return port_; }
  // "http://127.0.0.1:PORT/"
  std::string baseUrl() const;
  const std::string& error() const { return error_; }
  // "METHOD target" of every request served so far.
  std::vector<std::string> requests() const;

 private:
  void acceptLoop();
  void serve(int fd);

  Options options_;
  int listenFd_ = -1;
  uint16_t port_ = 0;
  std::string error_;
  std::atomic<bool> stopping_{false};
  std::thread acceptThread_;
  mutable std::mutex mutex_;
  struct Connection {
    std::thread thread;
    std::shared_ptr<std::atomic<bool>> finished;
  };
  std::vector<Connection> connections_;
  std::vector<std::string> requests_;
};

}  // namespace content_server
