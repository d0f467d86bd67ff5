#pragma once
// The mission fixture with real physics and input, stepped in frames of 0.02 s
// (one physics step each), and helpers that give the fixture's vehicles bodies
// and lay trigger volumes in their way.

#include <string>

#include "engine/input/input_system.hpp"
#include "engine/input/virtual_input.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "tests/game/vont/mission_fixture.hpp"
#include "tests/support/trigger_zone.hpp"

namespace vont_test {

class VontMissionScene : public MissionFixture {
 protected:
  static constexpr float kFrame = 0.02f;

  engine::InputSystem& input = engine::InputSystem::of(world);
  engine::PhysicsWorld& physics = world.system<engine::PhysicsWorld>();

  VontMissionScene() { engine::VirtualInput::get().clear(); }
  ~VontMissionScene() override { engine::VirtualInput::get().clear(); }

  void frames(int n) { world.frames(n, kFrame); }
  void seconds(double s) { frames(static_cast<int>(s / kFrame + 0.5)); }

  // A fixture vehicle with a solid 1 m box, held in the air without gravity.
  engine::SceneObject& solid(Kind kind, const std::string& name, engine::vec3 at, const std::string& tag) {
    engine::SceneObject& v = vehicle(kind, name);
    v.tag = tag;
    v.setPosition(at);
    v.add<engine::BoxCollider>().size = engine::vec3(1);
    auto* body = v.get<engine::Rigidbody>();
    if (!body) body = &v.add<engine::Rigidbody>();
    body->useGravity = false;
    return v;
  }
  engine::SceneObject& zone(const std::string& name, engine::vec3 at, engine::vec3 size, const std::string& tag = "Untagged",
                            engine::SceneObject* parent = nullptr) {
    return testing_support::triggerZone(world, name, at, size, tag, parent);
  }
};

}  // namespace vont_test
