#pragma once
// A small Vont scene for the behaviour tests: a world with real physics, frames
// of 0.02 s (one physics step each), and helpers to place trigger volumes and
// bodies. The virtual input is cleared around every case.

#include <string>

#include <gtest/gtest.h>

#include "engine/core/world.hpp"
#include "engine/input/input_system.hpp"
#include "engine/input/virtual_input.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "tests/support/trigger_zone.hpp"

namespace vont_test {

using namespace engine;

inline constexpr float kFrame = 0.02f;

class VontScene : public ::testing::Test {
 protected:
  World world;
  InputSystem& input = InputSystem::of(world);  // opens each frame's button edges
  PhysicsWorld& physics = world.system<PhysicsWorld>();

  VontScene() { VirtualInput::get().clear(); }
  ~VontScene() override { VirtualInput::get().clear(); }

  SceneObject& zone(const std::string& name, vec3 at, vec3 size, const std::string& tag = "Untagged",
                    SceneObject* parent = nullptr) {
    return testing_support::triggerZone(world, name, at, size, tag, parent);
  }
  // A body without gravity, moved by its transform unless told otherwise.
  SceneObject& body(const std::string& name, vec3 at, const std::string& tag = "Untagged", bool kinematic = true) {
    SceneObject& o = world.create(name);
    o.tag = tag;
    o.setPosition(at);
    o.add<BoxCollider>().size = vec3(1);
    auto& rb = o.add<Rigidbody>();
    rb.useGravity = false;
    rb.isKinematic = kinematic;
    return o;
  }
  void frames(int n) { world.frames(n, kFrame); }
  void seconds(double s) { frames(static_cast<int>(s / kFrame + 0.5)); }
  // Moves `o` by `delta` each frame for `n` frames.
  void walk(SceneObject& o, vec3 delta, int n) {
    for (int i = 0; i < n; ++i) {
      o.setPosition(o.position() + delta);
      frames(1);
    }
  }
};

}  // namespace vont_test
