#pragma once
// Where the hurt came from: when the player takes damage the world's active
// DamageDirection shows its `pointer` at the screen's edge on the side of the
// shooter, as the camera in front sees it (ahead is the top edge, behind the
// bottom, left and right the sides), for `showTime` seconds, fading out. It
// follows the camera meanwhile, so a player who turns toward the shooter sees
// it move to the top. The pointer's anchors are moved on an ellipse that
// reaches `edge` of the way from the screen's centre to its sides. When the
// shooter is not known only `flash` shows (a red border, say), for the same
// time; it shows for a known shooter too.

#include <optional>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/scene_object.hpp"

namespace engine {
class World;
}

namespace kits {

class DamageDirection : public engine::Behaviour {
 public:
  engine::Ref<engine::SceneObject> pointer;  // carries a UiRect and an Image
  engine::Ref<engine::SceneObject> flash;    // optional; carries an Image
  float showTime = 1;                        // seconds
  float edge = 0.86f;                        // of the half-width and half-height

  void onFirstFrame() override;
  void onFrame() override;
  void onDeactivate() override;

  void hurtFrom(std::optional<engine::vec3> source);
  // The same from a known point (the registered method "hurtFromPoint", for scripts).
  void hurtFromPoint(engine::vec3 source) { hurtFrom(source); }
  bool showing() const { return hideAt_ >= 0; }
  bool pointing() const { return showing() && source_.has_value(); }
  // Clockwise from straight ahead, in degrees (-180..180]: -90 is left, 90
  // right; 0 without a known shooter.
  float bearing() const;

 private:
  void place();
  void hide();

  std::optional<engine::vec3> source_;
  double hideAt_ = -1;
  float pointerAlpha_ = 1, flashAlpha_ = 1;
};

// The player was hurt, by a shot from `source` when it is known. Nothing
// happens in a world without an active DamageDirection.
void reportDamage(engine::World& world, std::optional<engine::vec3> source);

}  // namespace kits
