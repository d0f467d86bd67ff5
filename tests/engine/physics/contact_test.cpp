// Trigger enter/stay/exit and collision callbacks, removal inside callbacks,
// and the layer matrix.

#include "tests/engine/physics/physics_fixture.hpp"

namespace physics_test {
namespace {

// Checks which contact callbacks arrive, how often and in what order, as objects touch, part, are
// switched off or are destroyed. Objects passed to record() add lines such as "Zone enter:Ball" to
// the shared events list, and the Recorder it returns keeps full Collision data. slider() and
// slide() carry a kinematic ball through a trigger one step at a time, while other tests let
// bodies fall onto a floor. Contacts are found in steps(), so counts are read after stepping.
class ContactTest : public PhysicsTest {
 protected:
  // A kinematic ball that slides along x through a trigger box at the origin.
  SceneObject& slider() {
    SceneObject& o = ball("Ball", vec3(-3, 0, 0));
    // Kinematic, so that only slide() moves it and gravity cannot pull it out of the zone.
    o.get<Rigidbody>()->isKinematic = true;
    record(o);
    return o;
  }
  void slide(SceneObject& o, float to, int stepsCount) {
    const float from = o.position().x;
    for (int i = 1; i <= stepsCount; ++i) {
      // Worked out from the start each time, so rounding doesn't add up and the last step lands
      // exactly on the target. The product is already a float when it is divided, so nothing is
      // cut to whole numbers.
      o.setPosition(vec3(from + (to - from) * i / stepsCount, 0, 0));
      steps(1);
    }
  }
};

TEST_F(ContactTest, TriggerEnterStayExitReachBothSidesInOrder) {
  SceneObject& zone = box("Zone", vec3(0), vec3(2, 2, 2), true);
  record(zone);
  SceneObject& b = slider();
  // Six units in 30 steps are 0.2 a step. The ball touches the zone over about 3 units, some 15
  // steps, which leaves room for more than 5 stays.
  slide(b, 3, 30);
  steps(3);
  // Keeps only the zone's events and folds repeats in a row into one, so the many stays become a
  // single entry.
  const std::vector<std::string> order = [&] {
    std::vector<std::string> zoneOnly;
    for (auto& e : events)
      if (e.rfind("Zone", 0) == 0 && (zoneOnly.empty() || zoneOnly.back() != e)) zoneOnly.push_back(e);
    return zoneOnly;
  }();
  EXPECT_EQ(order, (std::vector<std::string>{"Zone enter:Ball", "Zone stay:Ball", "Zone exit:Ball"}));
  EXPECT_EQ(count("Zone enter:Ball"), 1);
  EXPECT_EQ(count("Ball enter:Zone"), 1);
  EXPECT_EQ(count("Zone exit:Ball"), 1);
  EXPECT_EQ(count("Ball exit:Zone"), 1);
  EXPECT_EQ(count("Zone stay:Ball"), count("Ball stay:Zone"));
  EXPECT_GT(count("Zone stay:Ball"), 5);
}

TEST_F(ContactTest, StaticCollidersAloneMakeNoTriggerEvents) {
  SceneObject& zone = box("Zone", vec3(0), vec3(2, 2, 2), true);
  record(zone);
  // Overlaps the zone completely, but neither object has a Rigidbody.
  box("Wall", vec3(0), vec3(1, 1, 1));
  steps(5);
  EXPECT_TRUE(events.empty());
}

TEST_F(ContactTest, DeactivationEndsContactsWithoutExitAndReactivationEntersAgain) {
  SceneObject& zone = box("Zone", vec3(0), vec3(2, 2, 2), true);
  record(zone);
  SceneObject& b = slider();
  // Stops at the centre, so the ball is still inside when it is deactivated.
  slide(b, 0, 10);
  ASSERT_EQ(count("Zone enter:Ball"), 1);
  b.setActive(false);
  steps(5);
  EXPECT_EQ(count("Zone exit:Ball"), 0);
  const int stays = count("Zone stay:Ball");
  steps(3);
  EXPECT_EQ(count("Zone stay:Ball"), stays);
  b.setActive(true);
  steps(2);
  // The total is 2: the first entry and one more after reactivation, although no exit came in
  // between.
  EXPECT_EQ(count("Zone enter:Ball"), 2);
  // A disabled trigger collider is out of the world the same way.
  zone.get<BoxCollider>()->setEnabled(false);
  steps(2);
  EXPECT_EQ(count("Zone exit:Ball"), 0);
}

// Removes whatever it touches, in the callback itself.
class Eater : public Behaviour {
 public:
  int eaten = 0;
  // Chooses between destroyImmediate(), which removes the object inside the callback, and
  // destroy().
  bool immediately = false;
  void onTriggerEnter(Collider& c) override {
    ++eaten;
    if (immediately)
      world().destroyImmediate(c.object());
    else
      world().destroy(c.object());
  }
};

TEST_F(ContactTest, RemovalDuringCallbacksIsSafe) {
  for (bool immediately : {false, true}) {
    SceneObject& zone = box("Zone", vec3(0), vec3(4, 4, 4), true);
    auto& eater = zone.add<Eater>();
    eater.immediately = immediately;
    for (int i = 0; i < 5; ++i) {
      // The centres run from -1 to 1 in steps of 0.5 with a radius of 0.2, so the pellets lie
      // apart from each other and well inside the zone. All five therefore enter together, and
      // removing one must not lose the callbacks of the rest.
      SceneObject& b = ball("Pellet" + std::to_string(i), vec3(-1 + 0.5f * i, 0, 0), 0.2f);
      b.get<Rigidbody>()->useGravity = false;
      record(b);
    }
    steps(3);
    EXPECT_EQ(eater.eaten, 5);
    // The zone has no Rigidbody, so once the pellets are gone no body is left to count.
    EXPECT_EQ(physics.bodyCount(), 0u);
    EXPECT_EQ(count("Pellet0 exit:Zone"), 0);
    // Clears the zone and the event list, so the second pass starts from an empty scene with the
    // other way of removal.
    world.destroyImmediate(zone);
    events.clear();
  }
}

TEST_F(ContactTest, CollisionReportsContactPointsAndTheOtherBody) {
  SceneObject& floor = box("Floor", vec3(0, -0.5f, 0), vec3(20, 1, 20));
  Recorder& floorLog = record(floor);
  SceneObject& b = ball("Ball", vec3(0, 2, 0));
  Recorder& ballLog = record(b);
  // The ball drops 1.5 units before it touches, about 28 steps, and spends the rest of the 60 on
  // the floor.
  steps(60);
  ASSERT_EQ(ballLog.collisions.size(), 1u);  // begins once, however long it rests
  const Collision& c = ballLog.collisions[0];
  EXPECT_EQ(c.object.get(), &floor);
  EXPECT_EQ(c.collider.get(), floor.get<BoxCollider>());
  // The floor is a bare collider, so there is no body to name on this side.
  EXPECT_EQ(c.rigidbody.get(), nullptr);
  ASSERT_GE(c.contactCount(), 1u);
  EXPECT_NEAR(c.contact(0).point.y, 0, 0.05f);
  EXPECT_NEAR(c.contact(0).normal.y, 1, 1e-3f);  // from the floor towards the ball
  EXPECT_LT(c.relativeVelocity.y, -1);
  EXPECT_GT(c.impulse.y, 0);
  ASSERT_EQ(floorLog.collisions.size(), 1u);
  EXPECT_EQ(floorLog.collisions[0].object.get(), &b);
  EXPECT_EQ(floorLog.collisions[0].rigidbody.get(), b.get<Rigidbody>());
  // The floor gets the same contact seen from its own side, so the normal points the other way.
  EXPECT_NEAR(floorLog.collisions[0].contact(0).normal.y, -1, 1e-3f);
}

TEST_F(ContactTest, ChildCollidersBelongToTheParentBody) {
  box("Floor", vec3(0, -0.5f, 0), vec3(20, 1, 20));
  SceneObject& car = world.create("Car");
  car.setPosition(vec3(0, 2, 0));
  Recorder& carLog = record(car);
  auto& rb = car.add<Rigidbody>();
  SceneObject& wheel = world.create("Wheel", &car);
  wheel.setLocalPosition(vec3(0, -0.5f, 0));
  // The wheel has a collider but no Rigidbody of its own, so it counts as part of the car's body.
  wheel.add<SphereCollider>().radius = 0.3f;
  steps(60);
  EXPECT_EQ(wheel.get<SphereCollider>()->attachedRigidbody(), &rb);
  EXPECT_EQ(&wheel.get<SphereCollider>()->bodyObject(), &car);
  // The wheel's centre is 0.5 below the car and its radius is 0.3, so the car comes to rest at
  // 0.8.
  EXPECT_NEAR(car.position().y, 0.8f, 0.05f);
  ASSERT_EQ(carLog.collisions.size(), 1u);
  // The car receives the callback, while thisCollider tells which of its parts was hit.
  EXPECT_EQ(carLog.collisions[0].contact(0).thisCollider.get(), wheel.get<SphereCollider>());
}

TEST_F(ContactTest, LayerMatrixSeparatesLayers) {
  physics.setLayerCollision(8, 9, false);
  SceneObject& floor = box("Floor", vec3(0, -0.5f, 0), vec3(20, 1, 20));
  floor.layer = 9;
  SceneObject& ghost = ball("Ghost", vec3(0, 1, 0));
  ghost.layer = 8;
  // Stays on its default layer and must land, which shows that the floor is still solid for
  // others.
  SceneObject& rock = ball("Rock", vec3(3, 1, 0));
  steps(50);
  // One second of free fall from 1 would end near -3.9, so passing -2 means the floor did not hold
  // it.
  EXPECT_LT(ghost.position().y, -2);
  EXPECT_NEAR(rock.position().y, 0.5f, 0.05f);
  // Asked in the reverse order of the call that set it: the matrix is symmetric, and a layer's
  // collisions with itself are untouched.
  EXPECT_FALSE(physics.layersCollide(9, 8));
  EXPECT_TRUE(physics.layersCollide(8, 8));
}

}  // namespace
}  // namespace physics_test
