#pragma once
// The Orvex plane's arcade flight. The stick turns and pitches the plane's
// root by fixed angle steps each physics step, the throttle pushes it along
// its nose, a 5 m ground probe tells whether it stands on something, and with
// less than 0.05 throttle in the air it glides: gravity on, an upward force of
// its own mass to soften the fall, and the nose dropping to 50 degrees down.
// The visible body under the root banks into turns for show.
//
// The glide runs in steps of 1/60 s of scaled time, however many frames that
// takes, so the plane sinks and noses down alike at 18 and at 144 frames a
// second. Only the running game's player flies: a plane left behind reads a
// centred stick and levels out.

#include "engine/core/component.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/physics/collision.hpp"

namespace engine {
class AudioSource;
class CapsuleCollider;
class Rigidbody;
}  // namespace engine

namespace orvex {

class Orvex_PlaneController : public engine::Behaviour {
 public:
  using ObjectRef = engine::Ref<engine::SceneObject>;

  // The glide's step: one nose-drop and one upward push per 1/60 s.
  static constexpr float kFallStep = 1.0f / 60.0f;

  ObjectRef planeBody;  // the visible body, banked about its local forward axis
  ObjectRef planeCam;   // the plane's camera point (for the scene; not read here)
  float rotationSpeedH = 1;  // degrees of yaw per physics step with the stick left or right
  float rotationSpeedV = 1;  // degrees of pitch per step with the stick up or down, and per glide step
  float moveSpeed = 500;     // throttle acceleration factor
  float tiltBackSpeed = 5;   // rate at which the root's pitch and roll level out
  float tiltSpeedMesh = 5;   // degrees of bank per step in a turn
  float tiltBackSpeedMesh = 5;  // rate at which the body's bank levels out
  engine::Ref<engine::Rigidbody> rb;
  engine::Ref<engine::CapsuleCollider> capsuleCollider;
  engine::Ref<engine::AudioSource> myAudio;
  engine::RaycastHit hit;  // the last ground probe's hit
  int layerMask = 1;       // layers the ground probe hits
  float h = 0, v = 0;      // the stick as last read
  float forwardInput = 0;  // throttle
  bool takeVerticalInput = false;    // faster than 3: the pitch stick counts
  bool takeHorizontalInput = false;  // faster than 0.3: the turn stick counts
  bool isGrounded = true;

  // The throttle control's value (0: none).
  void PlaneForward(float inputValue);
  // A read-back angle as a signed one: |angle|, less 360 when above 270.
  static float ClampAngle(float angle);

  void onActivate() override;
  void onFrame() override;
  void onPhysicsStep() override;

 private:
  bool piloted() const;
  float speed() const;
  void probeGround();
  void readStick();
  void turn();
  void pitch();
  void throttle();
  void glide(float dt);
  void fallStep();
  void bankBody(float degrees);

  float glideClock_ = 0;  // scaled time of the glide not yet spent on fall steps
};

}  // namespace orvex
