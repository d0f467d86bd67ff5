#pragma once
// A real content server on the loopback address, serving a temporary folder,
// and frame loops bounded by wall time for tests that wait on the network.

#include <chrono>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/world.hpp"
#include "tests/support/temp_dir.hpp"
#include "tools/content-server/server.hpp"

namespace testing_support {

// Bytes that differ from position to position, so a shifted or cut copy shows.
inline std::string patternBytes(size_t size) {
  std::string s(size, '\0');
  for (size_t i = 0; i < size; ++i) s[i] = static_cast<char>((i * 131 + i / 251) & 0xff);
  return s;
}

class LoopbackServer {
 public:
  explicit LoopbackServer(content_server::Options options = {}) : files_("vont-served") {
    options.root = files_.path();
    server_ = std::make_unique<content_server::Server>(options);
    started_ = server_->start();
  }
  bool started() const { return started_; }
  const TempDir& files() const { return files_; }
  std::string url(const std::string& pathAndQuery) const { return server_->baseUrl() + pathAndQuery; }
  content_server::Server& server() { return *server_; }

 private:
  TempDir files_;
  std::unique_ptr<content_server::Server> server_;
  bool started_ = false;
};

// Runs frames until `done` reads true or `limit` of wall time has passed; false then.
inline bool framesUntil(engine::World& world, const std::function<bool()>& done,
                        std::chrono::seconds limit = std::chrono::seconds(20)) {
  auto end = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    world.frame(1.0f / 60.0f);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

}  // namespace testing_support
