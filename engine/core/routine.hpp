#pragma once
// Timed routines on C++20 coroutines. A behaviour starts one with
// startRoutine(SomeRoutine()); inside, co_await one of:
//   seconds(s)       scaled seconds (stands still while the time scale is 0)
//   realSeconds(s)   unscaled seconds
//   frames(n), nextFrame()
//   until(predicate) checked once a frame
//   an AsyncHandle   until the operation is done
//   a Ref<RoutineState> (what startRoutine returns) until that routine ends
// Every wait resumes on a later frame, in the delayed-call phase of the frame.

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/core/async.hpp"
#include "engine/core/ref.hpp"

namespace engine {

class Behaviour;

struct Seconds { double value; };
struct RealSeconds { double value; };
struct Frames { int64_t count; };
struct Until { std::function<bool()> predicate; };

inline Seconds seconds(double s) { return {s}; }
inline RealSeconds realSeconds(double s) { return {s}; }
inline Frames frames(int64_t n) { return {n}; }
inline Frames nextFrame() { return {1}; }
inline Until until(std::function<bool()> predicate) { return {std::move(predicate)}; }

struct RoutineState : Trackable {
  enum class Wait { none, seconds, realSeconds, frames, until, operation, routine };
  std::coroutine_handle<> handle;
  const struct Time* clock = nullptr;
  Ref<Behaviour> owner;
  Wait wait = Wait::none;
  int64_t suspendedFrame = 0;
  double resumeAt = 0;
  int64_t resumeFrame = 0;
  std::function<bool()> predicate;
  AsyncHandle operation;
  Ref<RoutineState> child;
  bool running = false;   // inside resume()
  bool finished = false;
  bool stopRequested = false;

  bool ready(double time, double unscaledTime, int64_t frame) const;
};

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct WaitAwaiter {
    RoutineState* state;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) const noexcept {}
    void await_resume() const noexcept {}
  };

  struct promise_type {
    RoutineState* state = nullptr;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();

    WaitAwaiter await_transform(Seconds s);
    WaitAwaiter await_transform(RealSeconds s);
    WaitAwaiter await_transform(Frames f);
    WaitAwaiter await_transform(Until u);
    WaitAwaiter await_transform(AsyncHandle op);
    template <class Op>
      requires std::is_base_of_v<AsyncOperation, Op>
    WaitAwaiter await_transform(const std::shared_ptr<Op>& op) {
      return await_transform(std::static_pointer_cast<AsyncOperation>(op));
    }
    WaitAwaiter await_transform(Ref<RoutineState> routine);
  };

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  Handle release() { return std::exchange(handle_, {}); }

 private:
  Handle handle_;
};

}  // namespace engine
