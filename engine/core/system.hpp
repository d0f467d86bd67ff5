#pragma once
// An engine subsystem (physics, audio, rendering, scene loading...) and its
// fixed place in the frame.
//
// Every system class names its place with `static constexpr SystemOrder order`.
// In each step of the frame (see world.hpp) the world calls the systems in the
// order of SystemOrder, whatever order they were created in, so a scene that
// happens to touch the audio first still hears sound after the animation moved
// things. Two systems of the same place run in the order they were created.

#include <concepts>

namespace engine {

class World;

// In the order the systems run; the step of the frame each one works in is in
// the comment beside it (a system may also work in other steps: the order holds
// there too).
enum class SystemOrder : int {
  // 1. input
  kInput,      // device edges and on-screen controls move on
  kNet,        // downloads and web requests
  kBundles,    // bundle loads
  kAds,        // house adverts
  kUi,         // pointer presses reach buttons and sliders, after the input moved on
  kNav,        // a requested navigation mesh is built; in step 5 its agents move
  // 2. physics steps
  kPhysics,    // simulation, triggers and contacts
  // 5. animation, particles, audio
  kAnimation,  // animation controllers and clips
  kTweens,     // value tweens
  kParticles,  // particle effects and their hits
  kAudio,      // sources follow what moved this frame
  // 7. rendering
  kRender,     // the scene, then the UI painters
  // 8. end of frame
  kScenes,     // a pending scene load
};

class System {
 public:
  virtual ~System() = default;
  virtual void input(World&) {}
  virtual void physicsStep(World&, float /*dt*/) {}
  virtual void animate(World&) {}
  virtual void render(World&) {}
  virtual void endFrame(World&) {}
  // Every scene object has just been removed (a scene is being replaced).
  virtual void sceneCleared(World&) {}
};

// A system class the world can create: it derives from System, is built from
// the world, and names its place.
template <class S>
concept PlacedSystem = std::derived_from<S, System> && std::constructible_from<S, World&> && requires {
  { S::order } -> std::convertible_to<SystemOrder>;
};

}  // namespace engine
