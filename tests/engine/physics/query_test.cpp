// Ray casts, line casts and overlap-sphere queries with layer masks.

#include <algorithm>

#include "engine/core/log.hpp"
#include "tests/engine/physics/physics_fixture.hpp"

namespace physics_test {
namespace {

class QueryTest : public PhysicsTest {
 protected:
  // Each box is 1 m deep, so along +Z from the origin the front faces lie at 1.5 (Zone, a
  // trigger), 4.5 (Near, on layer 8) and 9.5 (Far). The distances expected below come from these,
  // and moving a box changes them.
  void SetUp() override {
    box("Near", vec3(0, 0, 5), vec3(2, 2, 1)).layer = 8;
    box("Far", vec3(0, 0, 10), vec3(2, 2, 1));
    box("Zone", vec3(0, 0, 2), vec3(2, 2, 1), true);
  }
};

TEST_F(QueryTest, RaycastFindsTheFirstHitWithinDistanceAndMask) {
  struct Case {
    const char* what;
    float maxDistance;
    uint32_t mask;
    QueryTriggers triggers;
    const char* expected;  // null: no hit
    float distance;
  };
  // Each row removes one reason to stop at a nearer box: ignoring triggers passes Zone, and
  // clearing bit 8 of the mask passes Near as well. The 4 m ray ends half a metre short of Near's
  // face at 4.5.
  const Case cases[] = {
      {"triggers by default", kInfiniteDistance, kDefaultRaycastLayers, QueryTriggers::useGlobal, "Zone", 1.5f},
      {"triggers ignored", kInfiniteDistance, kDefaultRaycastLayers, QueryTriggers::ignore, "Near", 4.5f},
      {"layer 8 masked out", kInfiniteDistance, ~(1u << 8), QueryTriggers::ignore, "Far", 9.5f},
      {"only layer 8", kInfiniteDistance, 1u << 8, QueryTriggers::collide, "Near", 4.5f},
      {"too short", 4.0f, kDefaultRaycastLayers, QueryTriggers::ignore, nullptr, 0},
      {"nothing on layer 3", kInfiniteDistance, 1u << 3, QueryTriggers::collide, nullptr, 0},
  };
  for (const Case& c : cases) {
    RaycastHit hit;
    const bool found = physics.raycast(vec3(0), kForward, &hit, c.maxDistance, c.mask, c.triggers);
    // Stops on a mismatch, so past the next line a hit is known to have a non-null expected name
    // to compare with.
    ASSERT_EQ(found, c.expected != nullptr) << c.what;
    if (!found) continue;
    EXPECT_EQ(hit.object->name, c.expected) << c.what;
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f) << c.what;
    // The ray starts at the origin and runs along Z, so the hit point's z equals the distance. The
    // normal points back at the ray, hence -1.
    EXPECT_NEAR(hit.point.z, c.distance, 1e-3f) << c.what;
    EXPECT_NEAR(hit.normal.z, -1, 1e-3f) << c.what;
  }
}

TEST_F(QueryTest, RaysStartingInsideAColliderPassOutOfIt) {
  SceneObject& plane = ball("Plane", vec3(0, 0, 5), 0.2f);  // inside "Near"
  plane.get<Rigidbody>()->isKinematic = true;
  RaycastHit hit;
  // The start lies inside both the 0.2 m ball and Near. Neither may be reported, not even as a hit
  // at distance 0, so the first hit is Far.
  ASSERT_TRUE(physics.raycast(vec3(0, 0, 5), kForward, &hit, kInfiniteDistance, kDefaultRaycastLayers,
                              QueryTriggers::ignore));
  EXPECT_EQ(hit.object->name, "Far");
}

TEST_F(QueryTest, RaycastAllAndLinecast) {
  auto all = physics.raycastAll(vec3(0), kForward);
  std::vector<std::string> names;
  for (auto& h : all) names.push_back(h.object->name);
  // Compares the order too: hits come nearest first, and the default arguments include both the
  // trigger and layer 8.
  EXPECT_EQ(names, (std::vector<std::string>{"Zone", "Near", "Far"}));

  RaycastHit hit;
  // The segment ends at z = 1, before Zone's face at 1.5. The next one runs backwards from z = 20
  // and meets Far's rear face at 10.5, which makes the distance 9.5.
  EXPECT_FALSE(physics.linecast(vec3(0), vec3(0, 0, 1), &hit));
  ASSERT_TRUE(physics.linecast(vec3(0, 0, 20), vec3(0), &hit, kDefaultRaycastLayers, QueryTriggers::ignore));
  EXPECT_EQ(hit.object->name, "Far");
  EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);
  EXPECT_FALSE(physics.raycast(vec3(0), vec3(0)));  // no direction: no hit
}

TEST_F(QueryTest, OverlapSphereFindsCollidersByTag) {
  // The pickups stand at x = 30, 33, 36 and 39, and the odd ones, at 33 and 39, get the tag that
  // is counted.
  for (int i = 0; i < 4; ++i) {
    SceneObject& pickup = box("Pickup" + std::to_string(i), vec3(30 + i * 3, 0, 0), vec3(1), true);
    pickup.tag = i % 2 ? "Particle" : "Untagged";
  }
  auto tagged = [&](vec3 c, float r) {
    auto found = physics.overlapSphere(c, r);
    return std::count_if(found.begin(), found.end(), [](Collider* x) { return x->object().compareTag("Particle"); });
  };
  EXPECT_EQ(tagged(vec3(33, 0, 0), 1), 1);
  // This sphere spans x from 29.5 to 39.5 and touches all four pickups, yet only two carry the
  // tag. The 1 m spheres around it reach a single pickup each.
  EXPECT_EQ(tagged(vec3(34.5f, 0, 0), 5), 2);
  EXPECT_EQ(tagged(vec3(30, 0, 0), 1), 0);
  // Every pickup is a trigger, so ignoring triggers leaves nothing here. The two checks after it
  // sit inside Near and differ only in the mask: layer 8 finds it, layer 0 does not.
  EXPECT_EQ(physics.overlapSphere(vec3(33, 0, 0), 1, kAllLayers, QueryTriggers::ignore).size(), 0u);
  EXPECT_EQ(physics.overlapSphere(vec3(0, 0, 5), 0.1f, 1u << 8).size(), 1u);
  EXPECT_EQ(physics.overlapSphere(vec3(0, 0, 5), 0.1f, 1u).size(), 0u);
}

TEST_F(QueryTest, MovedStaticCollidersAreFoundAtTheirNewPlace) {
  SceneObject& wall = box("Wall", vec3(50, 0, 0), vec3(1));
  wall.setPosition(vec3(0, 0, 3));
  // The wall has no Rigidbody, so its move must reach the physics from the object's position
  // alone. At z = 3 its face is at 2.5, ahead of Near's 4.5; Zone would still come first if
  // triggers were not ignored.
  steps(1);
  RaycastHit hit;
  ASSERT_TRUE(physics.raycast(vec3(0), kForward, &hit, kInfiniteDistance, kDefaultRaycastLayers, QueryTriggers::ignore));
  EXPECT_EQ(hit.object->name, "Wall");
}

TEST_F(QueryTest, BadShapesAreLeftOutWithAnError) {
  // Starts before the shapes are made, so that an error logged while they are being added is
  // counted as well.
  log::Capture capture;
  SceneObject& flat = box("Flat", vec3(0, 0, 1), vec3(1, 0, 1));
  SceneObject& negative = world.create("Negative");
  negative.add<SphereCollider>().radius = -1;
  SceneObject& meshless = world.create("Meshless");
  meshless.add<MeshCollider>();
  steps(2);
  // One error for each of the three shapes over two steps: a shape that is left out must not be
  // reported again on every step.
  EXPECT_EQ(capture.count("left out of the physics"), 3);
  EXPECT_FALSE(flat.get<BoxCollider>()->inWorld());
  EXPECT_FALSE(negative.get<SphereCollider>()->inWorld());
  EXPECT_FALSE(meshless.get<MeshCollider>()->inWorld());
}

TEST_F(QueryTest, MeshCollidersCollideAsTriangles) {
  SceneObject& ground = world.create("Ground");
  ground.setPosition(vec3(100, 0, 0));
  auto& mesh = ground.add<MeshCollider>();
  mesh.vertices = {{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}};
  // Both triangles are ordered so that the cross product of their edges points up, the side the
  // ray and the ball come from.
  mesh.triangles = {0, 3, 2, 0, 2, 1};
  ASSERT_TRUE(mesh.inWorld());
  RaycastHit hit;
  // Lands at (1, 0, 1) relative to the ground, right on the diagonal the two triangles share, so a
  // gap along that edge would show as a miss.
  ASSERT_TRUE(physics.raycast(vec3(101, 10, 1), -kUp, &hit));
  EXPECT_NEAR(hit.distance, 10, 1e-3f);
  SceneObject& b = ball("Ball", vec3(100, 3, 0));
  // The ball falls 2.5 m in about 0.7 s, and 80 steps give it 1.6 s to come to rest with its
  // centre one radius above the mesh.
  steps(80);
  EXPECT_NEAR(b.position().y, 0.5f, 0.05f);
}

TEST_F(QueryTest, RaysFindABoxsFaceExactlyWhateverItsSize) {
  // Ground boxes of a map run to kilometres; a ray onto one must find its top
  // where it is (suspension rays stand on it), also on a turned box and from the side.
  struct Case {
    const char* what;
    vec3 size;
    float yaw;      // degrees the box is turned
    vec3 from, direction;
    float distance;  // to the face
  };
  const Case cases[] = {
      {"a 20 m slab from above", {20, 1, 20}, 0, {3.3f, 10.68f, -4.1f}, {0, -1, 0}, 0.68f},
      {"a 500 m ground from above", {500, 1, 500}, 0, {113.7f, 10.61f, -171.3f}, {0, -1, 0}, 0.61f},
      {"a 3 km ground from above", {3000, 2, 1700}, 0, {-612.2f, 10.55f, 497.9f}, {0, -1, 0}, 0.55f},
      {"a turned 3 km ground", {3000, 2, 1700}, 30, {401.5f, 10.6f, -233.2f}, {0, -1, 0}, 0.6f},
      {"a 3 km wall from the side", {3000, 2, 1700}, 0, {-1510, 9.5f, 12}, {1, 0, 0}, 10},
  };
  for (const Case& c : cases) {
    // A new world for each case keeps the boxes of SetUp and the previous ground out of the ray's
    // way.
    World w;
    auto& p = w.system<PhysicsWorld>();
    SceneObject& ground = w.create("Ground");
    // Its top face at y = 10.
    ground.setPosition(vec3(0, 10 - c.size.y / 2, 0));
    ground.setEulerAngles(vec3(0, c.yaw, 0));
    ground.add<BoxCollider>().size = c.size;
    w.frames(1, 0.02f);
    RaycastHit hit;
    // The reach is 1 m beyond the face here and 1 cm short of it in the last check, so a face
    // found too near fails there even without looking at the distance.
    ASSERT_TRUE(p.raycast(c.from, c.direction, &hit, c.distance + 1)) << c.what;
    EXPECT_EQ(hit.object.get(), &ground) << c.what;
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f) << c.what;
    EXPECT_NEAR(glm::dot(hit.normal, -c.direction), 1, 1e-4f) << c.what;
    EXPECT_FALSE(p.raycast(c.from, c.direction, nullptr, c.distance - 0.01f)) << c.what << ": a ray ending short of it";
  }
}

}  // namespace
}  // namespace physics_test
