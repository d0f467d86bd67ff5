#pragma once
// An operation that completes over several frames (scene load, bundle load, web
// request). Main-thread values: whoever drives the operation writes them there.

#include <memory>

namespace engine {

struct AsyncOperation {
  float progress = 0;  // 0..1
  bool done = false;
  virtual ~AsyncOperation() = default;
};

using AsyncHandle = std::shared_ptr<AsyncOperation>;

}  // namespace engine
