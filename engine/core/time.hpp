#pragma once
// The clocks of one world. Scaled time drives physics steps, delayed calls and
// timed waits, so a time scale of 0 stops all of them; the unscaled clock keeps
// counting real frame time.

#include <cstdint>

namespace engine {

// The clocks add up float frame times, so a moment a whole number of frames away
// can come out a hair early or late (0.02f is just under 0.02). A due time within
// this much of the clock counts as reached, for delayed calls, delayed removal and
// timed waits alike.
inline constexpr double kDueTolerance = 1e-5;

// How much of each new frame time goes into smoothDeltaTime.
inline constexpr float kSmoothDeltaWeight = 0.2f;

struct Time {
  double time = 0;            // scaled seconds since the world started
  float deltaTime = 0;        // scaled seconds of this frame
  // deltaTime smoothed over the last frames (see kSmoothDeltaWeight), for
  // motion that should not jitter with uneven frames; 0 while paused.
  float smoothDeltaTime = 0;
  double unscaledTime = 0;
  float unscaledDeltaTime = 0;
  float timeScale = 1;        // global; 0 pauses
  int64_t frameCount = 0;     // frames completed
  double fixedTime = 0;       // scaled time of the last physics step
  float fixedDeltaTime = 0.02f;
  float maximumDeltaTime = 1.0f / 3.0f;  // longest scaled frame the physics catches up on
  bool inPhysicsStep = false;
  // Frames a second that a windowed run paces itself to; 0 or less leaves it
  // to the display (vsync, else 60). Headless runs step their fixed frames
  // whatever it says, so they stay reproducible.
  int targetFrameRate = -1;

  // deltaTime as a physics-step callback should see it.
  float stepDelta() const { return inPhysicsStep ? fixedDeltaTime : deltaTime; }
};

}  // namespace engine
