/*
 * Each frame turns the two axes into a direction on the ground plane and hands it to the character
 * with the crouch and jump buttons. The view's flattened forward and a right vector derived from
 * it set the direction; its length, at most 1, carries the choice of walking or running.
 */
#include "kits/character/third_person_user_control.hpp"

#include <algorithm>

#include "engine/core/world.hpp"
#include "engine/data/registry.hpp"
#include "engine/input/virtual_input.hpp"
#include "engine/render/camera.hpp"
#include "kits/character/third_person_character.hpp"

namespace kits {

void ThirdPersonUserControl::onFrame() {
  auto& in = engine::VirtualInput::get();
  h_ = horizontalInput ? std::clamp(in.axis("Horizontal"), -1.0f, 1.0f) : 0.0f;
  v_ = verticalInput ? std::clamp(in.axis("Vertical"), -1.0f, 1.0f) : 0.0f;
  // Camera-relative: forward is where the camera looks, flattened.
  engine::SceneObject* view = cameraRig.get();
  if (!view)
    if (auto* cam = world().findObjectOfType<engine::Camera>()) view = &cam->object();
  engine::vec3 forward = engine::kForward, right = engine::kRight;
  if (view) {
    forward = view->forward();
    forward.y = 0;
    // Looking straight down leaves no horizontal forward; the view's up then points where the top
    // of the screen does.
    if (glm::length(forward) < 1e-3f) forward = view->up(), forward.y = 0;
    forward = glm::length(forward) > 1e-3f ? glm::normalize(forward) : engine::kForward;
    // A quarter turn of forward about the vertical: (0, 0, 1) gives (1, 0, 0).
    right = engine::vec3(forward.z, 0, -forward.x);
  }
  engine::vec3 m = forward * v_ + right * h_;
  if (glm::length(m) > 1) m = glm::normalize(m);
  const bool run = in.held("Sprint");
  // Length 0.5 is where the character moves at exactly its walkSpeed.
  if (walkByDefault ? !run : false) m *= 0.5f;
  move_ = m;
  if (auto* character = object().get<ThirdPersonCharacter>())
    character->move(m, in.held("Crouch"), in.pressed("Jump"));
}

void ThirdPersonUserControl::onDeactivate() {
  h_ = v_ = 0;
  move_ = engine::vec3(0);
  // The character keeps its last move until told otherwise, so it would walk on without this zero.
  if (attached())
    if (auto* character = object().get<ThirdPersonCharacter>()) character->move(engine::vec3(0), false, false);
}

ENGINE_REGISTER(ThirdPersonUserControl, engine::Behaviour, "ThirdPersonUserControl") {
  type.field("horizontalInput", &ThirdPersonUserControl::horizontalInput)
      .field("verticalInput", &ThirdPersonUserControl::verticalInput)
      .field("cameraRig", &ThirdPersonUserControl::cameraRig)
      .field("walkByDefault", &ThirdPersonUserControl::walkByDefault);
}

}  // namespace kits
