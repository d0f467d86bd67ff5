/*
 * Serves files under one root over loopback HTTP, with one thread accepting and one thread per
 * connection. start() binds the socket and launches the accept thread, which hands each connection
 * to serve(); that reads one request head, merges its query with the server's options, answers and
 * lets the connection close. The request log and the connection list are shared between threads
 * under mutex_. The atomic stopping_ is polled by each waiting or sending loop, and stop() relies
 * on that when it joins the threads.
 */
#include "tools/content-server/server.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <poll.h>
#include <unistd.h>

#include <charconv>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>

namespace content_server {
namespace fs = std::filesystem;
namespace {

constexpr int64_t kMaxBytes = int64_t{1} << 40;
constexpr int64_t kMaxBytesPerSecond = int64_t{1} << 30;
// Upper limit for one read and send; stopping_ is looked at between chunks.
constexpr int64_t kChunk = 256 * 1024;

// target keeps the request's raw text for the log, while path is decoded for the file lookup.
// Query keys and values stay undecoded.
struct Request {
  std::string method;
  std::string path;  // decoded
  std::map<std::string, std::string> query;
  std::string target;
};

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Turns "%41" into 4 * 16 + 1 = 65, the letter A. A '%' without two hex digits after it, as in
// "%4" at the end, fails the whole string.
std::optional<std::string> percentDecode(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '%') {
      out += s[i];
      continue;
    }
    if (i + 2 >= s.size() || hexValue(s[i + 1]) < 0 || hexValue(s[i + 2]) < 0) return std::nullopt;
    out += static_cast<char>(hexValue(s[i + 1]) * 16 + hexValue(s[i + 2]));
    i += 2;
  }
  return out;
}

std::optional<Request> parseRequestLine(const std::string& line) {
  std::istringstream in(line);
  Request r;
  std::string version;
  if (!(in >> r.method >> r.target >> version) || version.rfind("HTTP/", 0) != 0) return std::nullopt;
  // The query is split off before decoding, so an encoded "%3F" stays part of the path.
  std::string rawPath = r.target.substr(0, r.target.find('?'));
  if (size_t q = r.target.find('?'); q != std::string::npos) {
    std::istringstream pairs(r.target.substr(q + 1));
    std::string pair;
    while (std::getline(pairs, pair, '&')) {
      size_t eq = pair.find('=');
      // A key without '=' gets an empty value, which number() refuses. When a key is repeated, the
      // last one counts.
      r.query[pair.substr(0, eq)] = eq == std::string::npos ? "" : pair.substr(eq + 1);
    }
  }
  auto path = percentDecode(rawPath);
  if (!path) return std::nullopt;
  r.path = *path;
  return r;
}

// A path below the root: no "..", ".", empty parts, backslashes or NULs.
std::optional<fs::path> resolve(const fs::path& root, const std::string& path) {
  // The path arrives already decoded, so "%2e%2e" is checked here as "..".
  if (path.empty() || path[0] != '/' || path.find('\\') != std::string::npos || path.find('\0') != std::string::npos)
    return std::nullopt;
  fs::path out = root;
  size_t start = 1;
  // Builds the path part by part: "/a//b" fails on its empty middle part, while "/a/" ends the
  // loop after "a". A bare "/" yields the root itself, which serve() answers with 404 because a
  // folder is not a regular file.
  while (start < path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    std::string part = path.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return std::nullopt;
    out /= part;
    start = end + 1;
  }
  return out;
}

// Sends everything unless the peer goes away or the server stops (a peer that
// reads nothing holds a sender only until then).
bool sendAll(int fd, const char* data, size_t size, const std::atomic<bool>& stopping) {
  while (size > 0) {
    if (stopping) return false;
    // MSG_NOSIGNAL turns a write to a closed connection into an error return; otherwise SIGPIPE
    // would by default end the process.
    ssize_t n = ::send(fd, data, size, MSG_NOSIGNAL);
    // EAGAIN is what the 100 ms send timeout set in acceptLoop() produces. Going round again reads
    // stopping once more.
    if (n < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) continue;
    if (n <= 0) return false;
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

const char* reason(int status) {
  switch (status) {
    case 200: return "OK";
    case 400: return "Bad Request";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    default: return "Status";
  }
}

// A query number within [low, high]; nullopt when it is not a decimal whole
// number in that range (the request is then refused).
std::optional<int64_t> number(const std::map<std::string, std::string>& q, const char* key, int64_t fallback,
                              int64_t low, int64_t high) {
  // The fallback is returned without a range check; only text from the query is tested.
  auto it = q.find(key);
  if (it == q.end()) return fallback;
  int64_t v = 0;
  const std::string& text = it->second;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // from_chars reports overflow through ec and stops at the first character that is no digit, so
  // "12x" leaves end short of the text and is refused.
  if (ec != std::errc() || end != text.data() + text.size() || v < low || v > high) return std::nullopt;
  return v;
}

// Waits, without answering, until the peer closes or the server stops.
void holdSilently(int fd, const std::atomic<bool>& stopping) {
  char buffer[512];
  while (!stopping) {
    // The 50 ms limit brings the loop back to stopping even when the peer stays quiet. Whatever
    // the peer sends is read and dropped, so that its close can be noticed.
    pollfd p{fd, POLLIN, 0};
    int ready = ::poll(&p, 1, 50);
    if (ready < 0 && errno != EINTR) return;
    if (ready > 0) {
      ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
      if (n == 0 || (n < 0 && errno != EINTR && errno != EAGAIN)) return;
    }
  }
}

}  // namespace

Server::Server(Options options) : options_(std::move(options)) {}
Server::~Server() { stop(); }

std::string Server::baseUrl() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

// Returns a copy made under the lock, since connection threads may append while the caller reads.
std::vector<std::string> Server::requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

bool Server::start() {
  listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (listenFd_ < 0) return error_ = std::string("socket: ") + std::strerror(errno), false;
  int yes = 1;
  ::setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(options_.port);
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) < 0 || ::listen(listenFd_, 64) < 0) {
    // The message is built before close(), which could change errno.
    error_ = std::string("cannot listen on 127.0.0.1:") + std::to_string(options_.port) + ": " + std::strerror(errno);
    ::close(listenFd_);
    listenFd_ = -1;
    return false;
  }
  // With port 0 the system picks one, so the real number is read back. This comes before the
  // thread starts, so port_ is set before any request is served.
  socklen_t len = sizeof addr;
  ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len);
  port_ = ntohs(addr.sin_port);
  acceptThread_ = std::thread([this] { acceptLoop(); });
  return true;
}

// The order matters. The flag and the shutdown wake accept, and joining the accept thread ensures
// that no connection is added later; only then is the descriptor closed, so its number cannot be
// reused under a running accept. A second call, or one without a successful start(), returns at
// once.
void Server::stop() {
  if (listenFd_ < 0) return;
  stopping_ = true;
  ::shutdown(listenFd_, SHUT_RDWR);
  if (acceptThread_.joinable()) acceptThread_.join();
  ::close(listenFd_);
  listenFd_ = -1;
  std::vector<Connection> connections;
  {
    // The list is moved out under the lock but joined outside it: a connection thread takes the
    // same mutex to log its request, and joining while holding it would deadlock.
    std::lock_guard lock(mutex_);
    connections.swap(connections_);
  }
  for (auto& c : connections) c.thread.join();
}

void Server::acceptLoop() {
  while (!stopping_) {
    int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) {
      if (errno == EINTR || errno == ECONNABORTED) continue;
      return;  // the listening socket was shut down
    }
    // A client that sends nothing for 5 s makes recv in serve() fail, which ends the connection.
    timeval timeout{5, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    timeval sendTimeout{0, 100000};  // lets a blocked sender see stop()
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &sendTimeout, sizeof sendTimeout);
    std::lock_guard lock(mutex_);
    // Join the connections that have ended, then start this one.
    std::erase_if(connections_, [](Connection& c) {
      if (!*c.finished) return false;
      c.thread.join();
      return true;
    });
    // Owned by both the thread and its list entry, so the flag keeps its address when the vector
    // moves entries. It is set as the thread's last step, so the join above hardly waits.
    auto finished = std::make_shared<std::atomic<bool>>(false);
    connections_.push_back({std::thread([this, fd, finished] {
                              serve(fd);
                              ::close(fd);
                              *finished = true;
                            }),
                            finished});
  }
}

void Server::serve(int fd) {
  std::string head;
  char buffer[4096];
  // Reads until the blank line that ends the headers, or until 16384 bytes or more have come in.
  // Only the first line is used afterwards.
  while (head.find("\r\n\r\n") == std::string::npos && head.size() < 16384) {
    ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    head.append(buffer, static_cast<size_t>(n));
  }
  auto request = parseRequestLine(head.substr(0, head.find("\r\n")));
  // Content-Length gives the body's size even when the body is left out, as a HEAD answer needs.
  auto answer = [&](int status, const std::string& body, bool withBody) {
    std::string out = "HTTP/1.1 " + std::to_string(status) + " " + reason(status) + "\r\n" +
                      "Content-Type: text/plain\r\nContent-Length: " + std::to_string(body.size()) +
                      "\r\nConnection: close\r\n\r\n";
    if (withBody) out += body;
    sendAll(fd, out.data(), out.size(), stopping_);
  };
  if (!request) return answer(400, "bad request\n", true);
  {
    // Logged before the method check and before any hang, so refused methods and held requests are
    // listed too. A line that cannot be parsed is not.
    std::lock_guard lock(mutex_);
    requests_.push_back(request->method + " " + request->target);
  }
  bool isHead = request->method == "HEAD";
  if (!isHead && request->method != "GET") return answer(405, "GET and HEAD only\n", true);

  const auto& q = request->query;
  // Each query value replaces the server-wide option for this request alone, so "status=0" lifts a
  // configured error status and "cut=-1" a configured cut.
  auto status = number(q, "status", options_.errorStatus, 0, 599);
  auto length = number(q, "length", options_.sendLength ? 1 : 0, 0, 1);
  auto cut = number(q, "cut", options_.cutAfter, -1, kMaxBytes);
  auto rate = number(q, "slow", options_.bytesPerSecond, 0, kMaxBytesPerSecond);
  auto endless = number(q, "endless", options_.endless ? 1 : 0, 0, 1);
  auto hang = q.count("hang") ? std::optional<std::string>(q.at("hang")) : options_.hang;
  auto dup = q.count("duplength") ? std::optional<std::string>(q.at("duplength")) : options_.duplicateLength;
  if (!status || !length || !cut || !rate || !endless || (hang && *hang != "head" && *hang != "all") ||
      (dup && *dup != "same" && *dup != "differ"))
    return answer(400, "a query value out of range\n", true);
  // Hanging is decided before the error status, so a request with both is never answered.
  if (hang && (*hang == "all" || isHead)) return holdSilently(fd, stopping_);
  if (*status >= 400) return answer(static_cast<int>(*status), std::string(reason(static_cast<int>(*status))) + "\n", !isHead);
  auto file = resolve(options_.root, request->path);
  std::error_code ec;
  // The error_code overload reports failure without throwing; an exception leaving this thread
  // would end the process. A refused path and a missing file get the same answer.
  if (!file || !fs::is_regular_file(*file, ec)) return answer(404, "not found\n", !isHead);
  std::ifstream in(*file, std::ios::binary);
  if (!in) return answer(403, "cannot read\n", !isHead);

  int64_t size = static_cast<int64_t>(fs::file_size(*file, ec));
  // An endless body announces the file's length to HEAD only, as a server
  // that lies about its size would.
  bool sendLength = *length != 0 && !(*endless && !isHead);
  std::string out = "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\n";
  if (sendLength) {
    out += "Content-Length: " + std::to_string(size) + "\r\n";
    if (dup) out += "Content-Length: " + std::to_string(*dup == "same" ? size : size + 1) + "\r\n";
  }
  out += "Connection: close\r\n\r\n";
  if (!sendAll(fd, out.data(), out.size(), stopping_) || isHead) return;

  // A cut beyond the file changes nothing: with 1207 bytes, cut=5000 gives 1207 and cut=100 gives
  // 100. Zero sends the headers alone.
  int64_t limit = *cut >= 0 ? std::min(*cut, size) : size;
  // Slowed: chunks of a twentieth of the rate, twenty times a second.
  size_t chunk = *rate > 0 ? static_cast<size_t>(std::clamp<int64_t>(*rate / 20, 1, kChunk)) : kChunk;
  // At slow=1000 a chunk is 50 bytes. At slow=10 the division gives 0, which is raised to 1,
  // because an empty read would end the transfer.
  std::vector<char> data(chunk);
  int64_t sent = 0;
  while ((*endless || sent < limit) && !stopping_) {
    size_t got = 0;
    if (sent < limit) {
      // The last chunk shrinks to what is left: 1207 bytes in chunks of 500 go out as 500, 500 and
      // 207.
      size_t want = static_cast<size_t>(std::min<int64_t>(static_cast<int64_t>(chunk), limit - sent));
      in.read(data.data(), static_cast<std::streamsize>(want));
      got = static_cast<size_t>(in.gcount());
    } else {  // past the file: more bytes for as long as the client takes them
      std::fill(data.begin(), data.end(), 'x');
      got = chunk;
    }
    // Nothing read before the limit means the file got shorter or failed to read; without this
    // return the loop would spin without progress.
    if (got == 0 || !sendAll(fd, data.data(), got, stopping_)) return;
    sent += static_cast<int64_t>(got);
    if (*rate > 0) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  // A cut transfer ends here, short of its Content-Length.
  ::shutdown(fd, SHUT_WR);
}

}  // namespace content_server
