/*
 * Moves and turns the player's ship in the physics step from the level throttle and the held
 * inputs. Each step works out shipMoving afresh; that one flag then gates the push, the turning
 * and the spray.
 */
#include "game/kelda/vehicles/kelda_ship_movement.hpp"

#include <string>

#include "engine/core/world.hpp"
#include "engine/data/registry.hpp"
#include "engine/input/virtual_input.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/kelda/combat/kelda_mission_link.hpp"

namespace kelda {

ENGINE_REGISTER(Kelda_ShipMovement, engine::Behaviour, "Kelda_ShipMovement") {
  using S = Kelda_ShipMovement;
  type.field("speed", &S::speed)
      .field("rotSpeed", &S::rotSpeed)
      .field("frwd", &S::frwd)
      .field("shipMoving", &S::shipMoving)
      .field("rb", &S::rb)
      .field("waterFXLeft", &S::waterFXLeft)
      .field("waterFXLeft1", &S::waterFXLeft1)
      .field("waterFXRight", &S::waterFXRight)
      .field("waterFXRight1", &S::waterFXRight1)
      .field("accel", &S::accel)
      .field("maxSpeed", &S::maxSpeed)
      .field("isPressed", &S::isPressed)
      .field("shipCamTarget", &S::shipCamTarget);
  // The default speed of 0 does not pass, so the data has to give the ship a speed.
  type.check([](const S& s) { return s.speed > 0 ? std::string() : "speed above 0"; });
}

void Kelda_ShipMovement::onFirstFrame() { rb = object().get<engine::Rigidbody>(); }

void Kelda_ShipMovement::onPhysicsStep() {
  const engine::VirtualInput& in = engine::VirtualInput::get();
  const float dt = world().time.stepDelta();
  frwd = shipThrottle();
  shipMoving = frwd != 0 || in.held("Forward");
  if (shipMoving) {
    // A velocity change ignores the body's mass, and dt makes the gain independent of the step
    // length: speed 10 with a 0.02 s step adds 0.2 per step, or 10 per second.
    if (rb) rb->addForce(object().forward() * speed * dt, engine::ForceMode::velocityChange);
    // Left wins when both are held.
    if (in.held("Left"))
      object().rotate(engine::vec3(0, -rotSpeed * dt, 0));
    else if (in.held("Right"))
      object().rotate(engine::vec3(0, rotSpeed * dt, 0));
  }
  spray(shipMoving);
}

void Kelda_ShipMovement::spray(bool on) {
  engine::ParticleEffect* effects[] = {waterFXLeft.get(), waterFXLeft1.get(), waterFXRight.get(), waterFXRight1.get()};
  bool changes = false;
  // Looks for an effect out of step with the wanted state first, so that play or stop is not
  // called again on every physics step. One mismatch is enough to call all the effects that are
  // set.
  for (auto* e : effects) changes |= e && e->isPlaying() != on;
  if (!changes) return;
  for (auto* e : effects) {
    if (!e) continue;
    if (on)
      e->play();
    else
      e->stop();
  }
}

}  // namespace kelda
