#pragma once
// The sun: a directional light shining along its object's forward (+Z) axis.
// The first enabled one in the scene lights it; it casts shadows over
// `shadowDistance` metres in front of the camera.

#include "engine/core/active_list.hpp"
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace engine {

class Light : public ListedBehaviour<Light> {
 public:
  Color color{1, 0.96f, 0.88f, 1};
  float intensity = 1;
  bool shadows = true;
  float shadowStrength = 0.75f;  // 0 none, 1 black
  float shadowDistance = 60;
};

// Scene-wide look: ambient light, fog and the sky's colours. The first one in
// the scene (enabled, on an active object) applies; without one the defaults
// below do.
class RenderSettings : public ListedBehaviour<RenderSettings> {
 public:
  Color ambientColor{0.36f, 0.38f, 0.44f, 1};
  bool fog = false;
  Color fogColor{0.62f, 0.7f, 0.8f, 1};
  float fogStart = 30;
  float fogEnd = 200;
  Color skyTopColor{0.18f, 0.38f, 0.72f, 1};
  Color skyHorizonColor{0.66f, 0.78f, 0.9f, 1};
  Color skyGroundColor{0.3f, 0.29f, 0.27f, 1};
};

}  // namespace engine
