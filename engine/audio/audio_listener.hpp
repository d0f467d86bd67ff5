#pragma once
// The ears of the scene: spatial sources are heard from the position and
// facing of the active listener's object (the most recently activated one).
// The listener volume scales everything heard, belongs to the world rather
// than a scene, and stays as set across scene loads.

#include "engine/core/component.hpp"

namespace engine {

class AudioListener : public Behaviour {
 public:
  void onActivate() override;

  // The current world's listener volume, 0..1 (0 silences all sound).
  static float volume();
  static void setVolume(float volume);
};

}  // namespace engine
