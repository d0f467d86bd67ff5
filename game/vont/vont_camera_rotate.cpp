/*
 * Orbits a target by easing a rotation and a distance towards desired values, then deriving the
 * camera position from both. Init seeds that state from the object's current pose, and onLateFrame
 * handles one of three cases: modified middle drag, primary drag or idling. Wheel zoom and the
 * position update follow in every case, so the position always uses the rotation settled just
 * before.
 */
#include "game/vont/vont_camera_rotate.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/world.hpp"
#include "engine/data/registry.hpp"
#include "engine/input/virtual_input.hpp"

namespace vont {

ENGINE_REGISTER(Vont_CameraRotate, engine::Behaviour, "Vont_CameraRotate") {
  type.field("targetObject", &Vont_CameraRotate::targetObject)
      .field("targetOffset", &Vont_CameraRotate::targetOffset)
      .field("averageDistance", &Vont_CameraRotate::averageDistance)
      .field("maxDistance", &Vont_CameraRotate::maxDistance)
      .field("minDistance", &Vont_CameraRotate::minDistance)
      .field("xSpeed", &Vont_CameraRotate::xSpeed)
      .field("ySpeed", &Vont_CameraRotate::ySpeed)
      .field("yMinLimit", &Vont_CameraRotate::yMinLimit)
      .field("yMaxLimit", &Vont_CameraRotate::yMaxLimit)
      .field("zoomSpeed", &Vont_CameraRotate::zoomSpeed)
      .field("zoomDampening", &Vont_CameraRotate::zoomDampening)
      .field("rotateOnOff", &Vont_CameraRotate::rotateOnOff)
      .field("xDeg", &Vont_CameraRotate::xDeg)
      .field("yDeg", &Vont_CameraRotate::yDeg)
      .field("currentDistance", &Vont_CameraRotate::currentDistance)
      .field("desiredDistance", &Vont_CameraRotate::desiredDistance)
      .field("currentRotation", &Vont_CameraRotate::currentRotation)
      .field("desiredRotation", &Vont_CameraRotate::desiredRotation)
      .field("rotation", &Vont_CameraRotate::rotation)
      .field("position", &Vont_CameraRotate::position)
      .field("idleTimer", &Vont_CameraRotate::idleTimer)
      .field("idleSmooth", &Vont_CameraRotate::idleSmooth)
      .method("Init", &Vont_CameraRotate::Init);
}

namespace {

constexpr float kStep = 0.02f;  // the camera's fixed per-frame step

// Normalised linear interpolation along the shorter way, t clamped to [0, 1].
engine::quat lerpRotation(const engine::quat& a, engine::quat b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  // A quaternion and its negative are the same rotation; flipping b when the dot product is
  // negative avoids blending the long way round.
  if (glm::dot(a, b) < 0) b = -b;
  return glm::normalize(engine::quat(a.w + (b.w - a.w) * t, a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t,
                                     a.z + (b.z - a.z) * t));
}

}  // namespace

float Vont_CameraRotate::ClampAngle(float angle, float min, float max) {
  // Only one turn is removed: 400 becomes 40, but 800 becomes 440 and is then cut to max.
  if (angle < -360) angle += 360;
  if (angle > 360) angle -= 360;
  return std::clamp(angle, min, max);
}

void Vont_CameraRotate::onActivate() { Init(); }
void Vont_CameraRotate::onFirstFrame() { Init(); }

// Runs on each activation and again on the first frame, so reactivating the camera resets its zoom
// to averageDistance. The stand-alone target is made just once, since targetObject is set
// afterwards.
void Vont_CameraRotate::Init() {
  engine::SceneObject& self = object();
  if (!targetObject) {
    engine::SceneObject& made = world().create("Cam Target");
    // Placed averageDistance straight ahead, so with a zero targetOffset the position computed
    // below equals where the camera already is.
    made.setPosition(self.position() + self.forward() * averageDistance);
    targetObject = &made;
  }
  currentDistance = desiredDistance = averageDistance;
  rotation = currentRotation = desiredRotation = self.rotation();
  xDeg = engine::angleBetween(engine::kRight, self.right());
  yDeg = engine::angleBetween(engine::kUp, self.up());
  position = targetObject->position() - (rotation * engine::kForward * currentDistance + targetOffset);
}

void Vont_CameraRotate::onLateFrame() {
  if (!targetObject) return;
  engine::VirtualInput& in = engine::VirtualInput::get();
  engine::SceneObject& self = object();
  const float yMin = static_cast<float>(yMinLimit), yMax = static_cast<float>(yMaxLimit);
  const float zoom = static_cast<float>(zoomSpeed);

  if (in.held("Mouse2") && in.held("LeftAlt") && in.held("LeftControl")) {
    // The step scales with distance: at the default zoomSpeed and distance 5, one unit of axis
    // changes it by 0.02 * 40 * 0.125 * 5 = 0.5. This case leaves the rotation and the idle timer
    // untouched.
    desiredDistance += in.axis("Mouse Y") * -kStep * zoom * 0.125f * std::abs(desiredDistance);
  } else if (in.held("Mouse0")) {
    // At the default speed, one unit of axis turns the camera by 200 * 0.02 = 4 degrees.
    xDeg += in.axis("Mouse X") * xSpeed * kStep;
    yDeg -= in.axis("Mouse Y") * ySpeed * kStep;
    yDeg = ClampAngle(yDeg, yMin, yMax);
    desiredRotation = engine::fromEuler({yDeg, xDeg, 0});
    currentRotation = self.rotation();
    // With zoomDampening 5 the blend is 0.1, so each frame covers about a tenth of the remaining
    // turn. The idle case doubles it to 0.2.
    rotation = lerpRotation(currentRotation, desiredRotation, kStep * zoomDampening);
    self.setRotation(rotation);
    idleTimer = idleSmooth = 0;
  } else {
    idleTimer += kStep;
    // At 0.02 per frame, a rotateOnOff of 1 takes about 50 frames; zero or less turns the idle
    // spin off.
    if (idleTimer > rotateOnOff && rotateOnOff > 0) {
      // Growth feeds on itself: the first step adds 0.02 * 0.005 = 0.0001, and later ones slightly
      // more. At the cap of 1 the default xSpeed gives 0.2 degrees a frame.
      idleSmooth = std::clamp(idleSmooth + (idleSmooth + kStep) * 0.005f, 0.0f, 1.0f);
      xDeg += idleSmooth * xSpeed * 0.001f;
    }
    yDeg = ClampAngle(yDeg, yMin, yMax);
    desiredRotation = engine::fromEuler({yDeg, xDeg, 0});
    currentRotation = self.rotation();
    rotation = lerpRotation(currentRotation, desiredRotation, kStep * zoomDampening * 2);
    self.setRotation(rotation);
  }

  desiredDistance -= in.axis("Mouse ScrollWheel") * kStep * zoom * std::abs(desiredDistance);
  // Limiting the desired value rather than the current one lets the camera ease up to the limit
  // instead of stopping abruptly.
  desiredDistance = std::clamp(desiredDistance, minDistance, maxDistance);
  currentDistance += (desiredDistance - currentDistance) * std::clamp(kStep * zoomDampening, 0.0f, 1.0f);
  // targetOffset is subtracted in world axes and does not turn with the camera.
  position = targetObject->position() - (rotation * engine::kForward * currentDistance + targetOffset);
  self.setPosition(position);
}

}  // namespace vont
