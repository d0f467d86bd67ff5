// Joints holding bodies, and the registered fields scene files use.

#include "engine/data/registry.hpp"
#include "tests/engine/physics/physics_fixture.hpp"

namespace physics_test {
namespace {

// The anchor is kinematic, so it stays at y = 5 and gives the joint a fixed point to hold from.
// After 50 steps, one second, the load must still be within 0.05 m of its starting height.
TEST_F(PhysicsTest, ALockedJointHoldsABodyUntilItsObjectIsDeactivated) {
  SceneObject& anchor = ball("Anchor", vec3(0, 5, 0));
  anchor.get<Rigidbody>()->isKinematic = true;
  SceneObject& load = ball("Load", vec3(0, 3, 0));
  auto& joint = load.add<ConfigurableJoint>();
  joint.connectedBody = anchor.get<Rigidbody>();
  steps(50);
  EXPECT_TRUE(joint.holding());
  EXPECT_NEAR(load.position().y, 3, 0.05f);
  // Disabling the component alone must let go of the load. At 9.81 m/s² the 25 steps, half a
  // second, drop it about 1.2 m, from 3 to about 1.8; 20 steps would reach only about 2.2 and miss
  // the bound.
  load.get<ConfigurableJoint>()->setEnabled(false);
  steps(25);
  EXPECT_FALSE(joint.holding());
  EXPECT_LT(load.position().y, 2);
}

TEST(PhysicsFields, SceneFilesCanDeclareEveryComponent) {
  struct Case {
    const char* type;
    std::vector<const char*> fields;
  };
  const Case cases[] = {
      {"Rigidbody", {"mass", "drag", "angularDrag", "useGravity", "isKinematic", "constraints", "continuousCollision"}},
      {"BoxCollider", {"size", "isTrigger", "center", "friction", "bounciness"}},
      {"SphereCollider", {"radius", "isTrigger"}},
      {"CapsuleCollider", {"radius", "height", "direction"}},
      {"MeshCollider", {"vertices", "triangles"}},
      {"ConfigurableJoint", {"connectedBody", "xMotion", "angularZMotion", "linearLimit"}},
      {"NavMeshSurface", {"cellSize", "agentRadius", "layerMask"}},
      {"NavMeshAgent", {"speed", "acceleration", "stoppingDistance", "angularSpeed"}},
      {"ParticleEffect", {"emissionRate", "lifetime", "speed", "gravityModifier", "collision", "collidesWith"}},
  };
  for (const Case& c : cases) {
    const TypeInfo* t = Registry::get().find(c.type);
    // An ASSERT because t is dereferenced next: an unregistered type ends the test, while a
    // missing field is only noted and the loop goes on.
    ASSERT_NE(t, nullptr) << c.type;
    EXPECT_TRUE(t->create) << c.type;
    for (const char* f : c.fields) EXPECT_NE(t->findField(f), nullptr) << c.type << "." << f;
  }
}

}  // namespace
}  // namespace physics_test
