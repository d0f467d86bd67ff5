/*
 * Turns each co_await in a routine into a wait recorded in its state, which ready() later tests
 * against the clock. Every await_transform overload goes through begin(), then stores what its
 * kind of wait needs. The awaiter does nothing itself, so resuming is left to whoever polls the
 * state.
 */
#include "engine/core/routine.hpp"

#include <exception>

#include "engine/core/log.hpp"
#include "engine/core/time.hpp"

namespace engine {

bool RoutineState::ready(double now, double unscaledNow, int64_t frame) const {
  if (frame <= suspendedFrame) return false;  // every wait lasts into a later frame
  switch (wait) {
    case Wait::none: return true;
    case Wait::seconds: return now + kDueTolerance >= resumeAt;
    case Wait::realSeconds: return unscaledNow + kDueTolerance >= resumeAt;
    case Wait::frames: return frame >= resumeFrame;
    case Wait::until: {
      try {
        // An empty predicate, like a null operation or child below, counts as met, so the routine
        // isn't stuck.
        return !predicate || predicate();
      } catch (const std::exception& e) {
        log::error(std::string("a routine's wait condition failed: ") + e.what());
        // A condition that throws ends the wait rather than failing again every frame.
        return true;
      }
    }
    case Wait::operation: return !operation || operation->done;
    case Wait::routine: return !child || child->finished;
  }
  return true;
}

namespace {
Routine::WaitAwaiter begin(RoutineState* s, RoutineState::Wait wait) {
  s->wait = wait;
  s->suspendedFrame = s->clock ? s->clock->frameCount : 0;
  return {s};
}
}  // namespace

void Routine::promise_type::unhandled_exception() {
  try {
    // Rethrown only to recover the exception's type; once this returns, the coroutine goes to its
    // final suspend point.
    throw;
  } catch (const std::exception& e) {
    log::error(std::string("a routine failed: ") + e.what());
  } catch (...) {
    log::error("a routine failed");
  }
}

Routine::WaitAwaiter Routine::promise_type::await_transform(Seconds s) {
  auto a = begin(state, RoutineState::Wait::seconds);
  state->resumeAt = (state->clock ? state->clock->time : 0) + s.value;
  return a;
}

Routine::WaitAwaiter Routine::promise_type::await_transform(RealSeconds s) {
  auto a = begin(state, RoutineState::Wait::realSeconds);
  state->resumeAt = (state->clock ? state->clock->unscaledTime : 0) + s.value;
  return a;
}

Routine::WaitAwaiter Routine::promise_type::await_transform(Frames f) {
  auto a = begin(state, RoutineState::Wait::frames);
  // Needs the suspendedFrame that begin() has just set: frames(3) awaited on frame 10 resumes on
  // 13, and zero or negative counts wait one frame.
  state->resumeFrame = state->suspendedFrame + std::max<int64_t>(1, f.count);
  return a;
}

Routine::WaitAwaiter Routine::promise_type::await_transform(Until u) {
  auto a = begin(state, RoutineState::Wait::until);
  state->predicate = std::move(u.predicate);
  return a;
}

Routine::WaitAwaiter Routine::promise_type::await_transform(AsyncHandle op) {
  auto a = begin(state, RoutineState::Wait::operation);
  state->operation = std::move(op);
  return a;
}

Routine::WaitAwaiter Routine::promise_type::await_transform(Ref<RoutineState> routine) {
  auto a = begin(state, RoutineState::Wait::routine);
  // Held weakly, so a child state that is destroyed reads as null and ends the wait.
  state->child = std::move(routine);
  return a;
}

}  // namespace engine
