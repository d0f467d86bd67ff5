/*
 * Flies the plane from a throttle value and the two stick axes. Each frame sets the speed gates
 * for the stick and decides between powered flight and gliding. Each physics step probes the
 * ground, reads the stick, turns, pitches and pushes. The two sides share state: the frame's gates
 * decide whether the step obeys the stick, and the step's ground probe decides whether the frame
 * may glide.
 */
#include "game/orvex/plane/orvex_plane_controller.hpp"

#include <cmath>

#include "engine/audio/audio_source.hpp"
#include "engine/core/world.hpp"
#include "engine/data/registry.hpp"
#include "engine/input/virtual_input.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/orvex/orvex_game_manager.hpp"

namespace orvex {

ENGINE_REGISTER(Orvex_PlaneController, engine::Behaviour, "Orvex_PlaneController") {
  using P = Orvex_PlaneController;
  type.field("planeBody", &P::planeBody)
      .field("planeCam", &P::planeCam)
      .field("rotationSpeedH", &P::rotationSpeedH)
      .field("rotationSpeedV", &P::rotationSpeedV)
      .field("moveSpeed", &P::moveSpeed)
      .field("tiltBackSpeed", &P::tiltBackSpeed)
      .field("tiltSpeedMesh", &P::tiltSpeedMesh)
      .field("tiltBackSpeedMesh", &P::tiltBackSpeedMesh)
      .field("rb", &P::rb)
      .field("capsuleCollider", &P::capsuleCollider)
      .field("myAudio", &P::myAudio)
      .field("layerMask", &P::layerMask)
      .field("h", &P::h)
      .field("v", &P::v)
      .field("forwardInput", &P::forwardInput)
      .field("takeVerticalInput", &P::takeVerticalInput)
      .field("takeHorizontalInput", &P::takeHorizontalInput)
      .field("isGrounded", &P::isGrounded);
  // Registered so that the throttle can be set by name, without this class's header.
  type.method("PlaneForward", &P::PlaneForward);
}

namespace {

constexpr float kProbeLength = 5;
constexpr float kStickThreshold = 0.8f;
constexpr float kBankLimit = 30;
constexpr float kPitchLimit = 50;
constexpr float kPitchSpeed = 3;  // faster than this the pitch stick counts
constexpr float kTurnSpeed = 0.3f;  // faster than this the turn stick counts
constexpr float kFullThrottle = 0.05f;  // less than this in the air glides
// Angles set and read back through a rotation come back a hair off: 50 may
// read as 49.99998. The limits allow that much, so the nose stops at 50, not 51.
constexpr float kReadBackSlack = 1e-3f;

}  // namespace

void Orvex_PlaneController::PlaneForward(float inputValue) { forwardInput = inputValue; }

// Turns a reading from 0 to 360 into a signed angle for the limit tests: 330 becomes -30 and 20
// stays 20. The sign of a negative input is lost, so -10 gives 10.
float Orvex_PlaneController::ClampAngle(float angle) {
  angle = std::abs(angle);
  return angle > 270 ? angle - 360 : angle;
}

void Orvex_PlaneController::onActivate() {
  rb = object().get<engine::Rigidbody>();
  capsuleCollider = object().get<engine::CapsuleCollider>();
  myAudio = object().get<engine::AudioSource>();
}

bool Orvex_PlaneController::piloted() const {
  // A scene without the game's manager flies its plane; in a level only the
  // player's plane reads the stick.
  const Orvex_GameManager* manager = Orvex_GameManager::instance.get();
  return !manager || manager->isPlayer(&object());
}

float Orvex_PlaneController::speed() const { return rb ? glm::length(rb->velocity()) : 0.0f; }

// ---- every frame: input gates and the glide

void Orvex_PlaneController::onFrame() {
  const float s = speed();
  // At speed 1 the plane turns but does not yet pitch. Without a Rigidbody the speed is 0, so both
  // gates stay shut and the plane levels out.
  takeVerticalInput = s > kPitchSpeed;
  takeHorizontalInput = s > kTurnSpeed;
  if (forwardInput < kFullThrottle && !isGrounded) {
    glide(world().time.deltaTime);
  } else {
    // Any throttle or ground contact drops the time collected so far, so the next glide begins
    // with a full step.
    glideClock_ = 0;
    if (rb) rb->useGravity = false;
  }
}

void Orvex_PlaneController::glide(float dt) {
  if (rb) rb->useGravity = true;
  glideClock_ += dt;
  // A frame a hair short of a whole number of steps still makes them.
  while (glideClock_ >= kFallStep - 1e-6f) {
    glideClock_ -= kFallStep;
    fallStep();
  }
}

void Orvex_PlaneController::fallStep() {
  if (rb) rb->addForce(engine::kUp * rb->mass);
  const engine::vec3 e = object().eulerAngles();
  // Tips the nose by the same amount and up to the same limit as a forward stick in pitch(). With
  // the stick centred, pitch() eases it back between these steps.
  if (ClampAngle(e.x) < kPitchLimit - kReadBackSlack)
    object().setEulerAngles(engine::vec3(e.x + rotationSpeedV, e.y, 0));
}

// ---- every physics step: probe, stick and throttle

void Orvex_PlaneController::onPhysicsStep() {
  // The probe comes first so that turn() banks by this step's ground contact, and the stick is
  // read before the two methods that use it.
  probeGround();
  readStick();
  turn();
  pitch();
  throttle();
}

void Orvex_PlaneController::readStick() {
  const bool flown = piloted();
  const engine::VirtualInput& in = engine::VirtualInput::get();
  // A plane the player is not in reads a centred stick, which makes turn() and pitch() level it.
  h = flown ? in.axisRaw("Horizontal") : 0.0f;
  v = flown ? in.axisRaw("Vertical") : 0.0f;
}

void Orvex_PlaneController::probeGround() {
  hit = {};
  // The ray follows the plane's own down direction, so it tilts with the nose. The 5 units start
  // at the object's position.
  isGrounded = engine::physicsOf(world()).raycast(object().position(), -object().up(), &hit, kProbeLength,
                                                  static_cast<uint32_t>(layerMask));
}

void Orvex_PlaneController::bankBody(float degrees) {
  if (!planeBody) return;
  const float roll = planeBody->localEulerAngles().z;
  planeBody->setLocalEulerAngles(engine::vec3(0, 0, roll + degrees));
}

void Orvex_PlaneController::turn() {
  const float dt = world().time.stepDelta();
  if (h == 0 || !takeHorizontalInput) {
    if (planeBody) {
      const float roll = planeBody->localEulerAngles().z;
      // Each step removes a share of the remaining roll: a step of 0.02 with a speed of 2 takes
      // off 4 percent, so the body settles gradually.
      planeBody->setLocalEulerAngles(engine::vec3(0, 0, engine::lerpAngle(roll, 0, dt * tiltBackSpeedMesh)));
    }
    return;
  }
  // Between zero and the threshold nothing happens: a stick at 0.5 neither turns the plane nor
  // levels the body, so the bank is held.
  if (h > kStickThreshold || h < -kStickThreshold) {
    const float side = h > 0 ? 1.0f : -1.0f;
    const engine::vec3 e = object().eulerAngles();
    object().setEulerAngles(engine::vec3(e.x, e.y + side * rotationSpeedH, 0));
    // The object itself only changes heading; the bank is shown on the body, and only in the air.
    if (planeBody && !isGrounded) {
      const float bank = ClampAngle(planeBody->localEulerAngles().z);
      // Right banks the body's roll down to -30, left up to 30.
      const bool room = side > 0 ? bank > -kBankLimit + kReadBackSlack : bank < kBankLimit - kReadBackSlack;
      // The limit is tested before the step: with a step of 1, a roll of 29 goes to 30 and then
      // stops.
      if (room) bankBody(-side * tiltSpeedMesh);
    }
  }
}

void Orvex_PlaneController::pitch() {
  const float dt = world().time.stepDelta();
  if (v == 0 || !takeVerticalInput) {
    const engine::vec3 e = object().localEulerAngles();
    // Pitch and roll ease back towards level while the heading is kept.
    object().setLocalEulerAngles(engine::vec3(engine::lerpAngle(e.x, 0, dt * tiltBackSpeed), e.y,
                                              engine::lerpAngle(e.z, 0, dt * tiltBackSpeed)));
    return;
  }
  const engine::vec3 e = object().eulerAngles();
  const float nose = ClampAngle(e.x);
  // Each limit blocks only its own direction. A reading of 310 counts as -50, so a backward stick
  // does nothing more while a forward one still brings the nose back.
  if (v > kStickThreshold && nose < kPitchLimit - kReadBackSlack)
    object().setEulerAngles(engine::vec3(e.x + rotationSpeedV, e.y, 0));
  else if (v < -kStickThreshold && nose > -kPitchLimit + kReadBackSlack)
    object().setEulerAngles(engine::vec3(e.x - rotationSpeedV, e.y, 0));
}

void Orvex_PlaneController::throttle() {
  // Written as a negated test so that a throttle that is not a number is refused along with zero
  // and negative values.
  if (!(forwardInput > 0) || !rb) return;
  // Acceleration mode leaves the body's mass out, so moveSpeed acts alike on light and heavy
  // planes.
  rb->addForce(object().forward() * moveSpeed * forwardInput * world().time.stepDelta(),
               engine::ForceMode::acceleration);
}

}  // namespace orvex
