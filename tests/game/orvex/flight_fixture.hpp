#pragma once
// A world with real physics and one Orvex plane: a 1000 kg rigid body with a
// capsule, an engine sound, the flight controller and the engine-note
// behaviour, and the visible body as child 0. Flat ground lies at y = 0; a
// plane placed at y = 2 stands over it (the probe reaches 5 m), one at
// y = 500 flies.

#include <gtest/gtest.h>

#include "engine/audio/audio_source.hpp"
#include "engine/core/world.hpp"
#include "engine/input/input_system.hpp"
#include "engine/input/virtual_input.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/orvex/plane/orvex_plane_controller.hpp"
#include "game/orvex/plane/orvex_plane_sound.hpp"
#include "game/orvex/orvex_game_manager.hpp"

namespace orvex_test {

using engine::vec3;

inline constexpr float kGroundedHeight = 2;
inline constexpr float kFlyingHeight = 500;

class OrvexFlightTest : public ::testing::Test {
 protected:
  engine::World world;

  engine::SceneObject& plane = makePlane();
  engine::SceneObject& body = *plane.child(0);
  engine::Rigidbody& rb = *plane.get<engine::Rigidbody>();
  engine::AudioSource& engineSound = *plane.get<engine::AudioSource>();
  orvex::Orvex_PlaneController& controller = *plane.get<orvex::Orvex_PlaneController>();
  orvex::Orvex_PlaneSound& sound = *plane.get<orvex::Orvex_PlaneSound>();

  OrvexFlightTest() {
    engine::VirtualInput::get().clear();
    engine::InputSystem::of(world);
    engine::SceneObject& ground = world.create("Ground");
    ground.setPosition(vec3(0, -0.5f, 0));
    ground.add<engine::BoxCollider>().size = vec3(2000, 1, 2000);
  }
  ~OrvexFlightTest() override { engine::VirtualInput::get().clear(); }

  engine::SceneObject& makePlane() {
    world.system<engine::PhysicsWorld>();
    engine::SceneObject& p = world.create("Plane");
    p.layer = 8;  // off the probe's default layer, as a scene puts it
    p.tag = "Player";
    auto& body = p.add<engine::Rigidbody>();
    body.mass = 1000;
    body.angularDrag = 0;
    body.constraints = engine::RigidbodyConstraints::freezeRotation;
    auto& capsule = p.add<engine::CapsuleCollider>();
    capsule.radius = 0.5f;
    capsule.height = 4;
    capsule.direction = 2;
    auto& audio = p.add<engine::AudioSource>();
    audio.playOnAwake = false;
    world.create("Body", &p);
    auto& c = p.add<orvex::Orvex_PlaneController>();
    c.planeBody = p.child(0);
    auto& s = p.add<orvex::Orvex_PlaneSound>();
    s.rb = &body;
    return p;
  }

  void stick(float h, float v) {
    engine::VirtualInput::get().setAxis("Horizontal", h);
    engine::VirtualInput::get().setAxis("Vertical", v);
  }

  // The plane at `height`, flying along its nose (+z) at `speed`.
  void place(float height, float speed, float throttle) {
    plane.setPosition(vec3(0, height, 0));
    plane.setEulerAngles(vec3(0));
    rb.setVelocity(vec3(0, 0, speed));
    controller.PlaneForward(throttle);
  }

  void frame(float dt = 0.02f) { world.frame(dt); }

  // The Orvex manager, held back from playing a level, whose player the test sets.
  orvex::Orvex_GameManager& manager() {
    engine::SceneObject& o = world.create("GameManager");
    o.setActive(false);
    auto& m = o.add<orvex::Orvex_GameManager>();
    m.setEnabled(false);
    o.setActive(true);
    return m;
  }

  // A signed angle from a read-back one (the controller's own convention).
  static float signedAngle(float degrees) { return degrees > 180 ? degrees - 360 : degrees; }
};

}  // namespace orvex_test
