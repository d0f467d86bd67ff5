#pragma once
// Brings web requests and file downloads up to date on the main thread: their
// progress and done values, their "download" trace events and the callbacks
// asked for on the main thread. A world runs this at the start of every frame
// through NetSystem, which the first request adds to the current world; code
// without a world calls update() itself or waits on the request.

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/world.hpp"

namespace engine::net {

void update();

class NetSystem : public System {
 public:
  static constexpr SystemOrder order = SystemOrder::kNet;
  explicit NetSystem(World&) {}
  void input(World&) override { update(); }
};

namespace detail {

struct Pollable {
  virtual ~Pollable() = default;
  // Main thread. True once there is nothing more to do for it.
  virtual bool poll() = 0;
};

// Polled while it lives (a request nobody holds is abandoned).
void track(std::weak_ptr<Pollable> p);
// Polled until it is done, held or not (a download runs to its end).
void keep(std::shared_ptr<Pollable> p);

// {"event": "download", "url", "state"} plus `extra` fields.
void traceState(const std::string& url, const char* state, nlohmann::json extra = nlohmann::json::object());

}  // namespace detail
}  // namespace engine::net
