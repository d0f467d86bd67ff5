#pragma once
// The figure of the controls demo: walks across the ground from the
// "Horizontal" and "Vertical" axes (keys, a game controller's left stick, or
// the on-screen joystick), turning to face where it goes. It tells its
// animator how fast it goes (parameter "Speed", 0..1), bends the pitch of its
// engine hum with that speed, and while `hornButton` is held sounds the horn
// once and blends in the wave layer. The walk clip's "Footstep" events play
// the footstep sound.

#include <string>

#include "engine/audio/audio_source.hpp"
#include "engine/core/component.hpp"

namespace demo {

class ControlsWalker : public engine::Behaviour {
 public:
  float speed = 3;        // metres a second at full deflection
  float turnSpeed = 720;  // degrees a second
  float range = 8;        // stays within this distance of the origin on x and z
  std::string hornButton = "Use";
  engine::Ref<engine::AudioSource> hum;   // looping; its pitch follows the speed
  float idlePitch = 0.7f;
  float fullPitch = 1.6f;
  engine::Ref<engine::AudioSource> horn;  // its clip is the horn; footsteps play on it too
  engine::SoundClipRef footstep;
  float waveFade = 4;  // wave layer weight per second

  float currentSpeed() const { return current_; }
  void onFrame() override;
  void Footstep(const std::string& foot);

 private:
  float current_ = 0;
  float wave_ = 0;
};

}  // namespace demo
