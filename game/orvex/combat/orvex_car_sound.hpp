#pragma once
// A car's engine and idle sounds: moving faster than 2 m/s the engine sound
// plays at a pitch rising with speed (1.6 at 20 m/s) and the idle sound object
// is hidden; slower, the engine is muted and the idle sound shows.

#include "engine/core/component.hpp"
#include "engine/core/scene_object.hpp"

namespace engine {
class AudioSource;
class Rigidbody;
}  // namespace engine

namespace orvex {

class Orvex_CarSound : public engine::Behaviour {
 public:
  engine::Ref<engine::SceneObject> idleAudio;  // a child carrying the idle sound
  engine::Ref<engine::Rigidbody> rb;
  engine::Ref<engine::AudioSource> myAudio;    // the engine sound; taken on the first frame

  void onFirstFrame() override;
  void onFrame() override;
};

}  // namespace orvex
