#pragma once
// Time and size limits every web request runs under.

#include <cstdint>

namespace engine::net {

struct Settings {
  long connectTimeoutMs = 15000;  // to open the connection
  long stallSeconds = 30;         // a transfer moving no byte for this long fails
  long headTimeoutMs = 30000;     // a whole "HEAD" request
  // A body longer than this ends the transfer in an error: what a request
  // holds in memory, and what a download writes to a file when no expected
  // size is given (with one, the expected size is the limit).
  int64_t maxBodyBytes = int64_t{64} << 20;
  int64_t maxFileBytes = int64_t{512} << 20;
};

Settings settings();
void setSettings(const Settings& s);

// Main thread, at start-up: sets libcurl up before any request (the first
// request does it otherwise, on the thread that starts it).
void initialise();
// Main thread, before the process ends: cancels every running transfer and
// waits for its worker to end (at most a few seconds).
void stopAll();

}  // namespace engine::net
