#pragma once
// The ship the player steers across the water. Every physics step: while the
// level's throttle is not 0 (or "Forward" is held) the ship gains speed along
// its heading at a fixed rate (the throttle only gates the motion, it does not
// scale it) and turns with "Left" or "Right"; without motion it does not turn.
// Its four spray effects play while it moves. The manager enables and
// disables the behaviour to hand the ship to the player or take it away.

#include "engine/core/component.hpp"
#include "engine/fx/particle_effect.hpp"

namespace engine {
class Rigidbody;
}

namespace kelda {

class Kelda_ShipMovement : public engine::Behaviour {
 public:
  float speed = 0;      // forward velocity change per second while moving
  float rotSpeed = 5;   // degrees per second
  float frwd = 0;       // the throttle last read
  bool shipMoving = false;
  engine::Ref<engine::Rigidbody> rb;
  engine::Ref<engine::ParticleEffect> waterFXLeft, waterFXLeft1, waterFXRight, waterFXRight1;
  // Kept for scene files; nothing reads them.
  float accel = 0.2f;
  float maxSpeed = 5;
  bool isPressed = false;
  engine::Ref<engine::SceneObject> shipCamTarget;

  void onFirstFrame() override;
  void onPhysicsStep() override;

 private:
  void spray(bool on);
};

}  // namespace kelda
