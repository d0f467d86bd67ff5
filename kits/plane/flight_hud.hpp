#pragma once
// The instruments shown while the player flies: a horizon line that tilts with
// the plane's bank and moves up and down with its pitch, as the real horizon
// does in front of the nose, and read-outs of the height above the ground, the
// airspeed and the throttle. It reads the AeroplaneController of `plane`, else
// of the running game's active player, every frame; with no plane it leaves
// the UI as it is. While it is active it hides `hiddenWhileFlying` (buttons
// that mean nothing in the air) and shows them again when it goes.

#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/scene_object.hpp"

namespace engine {
class Image;
class Slider;
class Text;
}  // namespace engine

namespace kits {

class AeroplaneController;

class FlightHud : public engine::Behaviour {
 public:
  engine::Ref<AeroplaneController> plane;  // empty: the active player's plane
  engine::Ref<engine::Image> horizon;      // a UI image with a UiRect: the horizon line
  engine::Ref<engine::Text> altitudeText, speedText, throttleText;
  engine::Ref<engine::Slider> throttleBar;  // 0..1 over its range
  std::vector<engine::Ref<engine::SceneObject>> hiddenWhileFlying;
  float pitchScale = 4;       // canvas units the horizon moves a degree of pitch
  float maxHorizonShift = 140;  // canvas units the horizon moves at most from the middle

  void onActivate() override;
  void onDeactivate() override;
  void onLateFrame() override;

 private:
  AeroplaneController* flown();
  void show(engine::Text* text, int value, const char* unit, int& shown);

  std::vector<engine::Ref<engine::SceneObject>> hidden_;
  int altitude_ = -1, speed_ = -1, throttle_ = -1;  // the values the texts show; -1 none yet
};

}  // namespace kits
