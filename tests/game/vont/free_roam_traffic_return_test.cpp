// Traffic that comes back in free roam: a destroyed car reappears on its loop
// where the player cannot see it, a car that finished its lap drives on, and a
// car the player stopped waits until the player has gone.

#include <vector>

#include "game/vont/free_roam/car_damage.hpp"
#include "game/vont/free_roam/traffic_return.hpp"
#include "game/vont/vont_way_points.hpp"
#include "tests/game/vont/free_roam_pickups_scene.hpp"

namespace vont_test {
namespace {

using vont::CarDamage;
using vont::TrafficReturn;
using vont::Vont_WayPoints;

class TrafficReturnTest : public FreeRoamScene {
 protected:
  // A square loop of four waypoints, 100 m a side, the player standing at its first corner.
  std::vector<SceneObject*> points;
  SceneObject& cars = world.create("Cars");
  TrafficReturn& back = cars.add<TrafficReturn>();
  SceneObject& player = form(Form::car);
  SceneObject* car = nullptr;
  Vont_WayPoints* driver = nullptr;
  CarDamage* damage = nullptr;

  TrafficReturnTest() {
    for (vec3 p : {vec3(0, 0, 0), vec3(0, 0, 100), vec3(100, 0, 100), vec3(100, 0, 0)})
      points.push_back(&zone("WP", p, vec3(3), "Waypoints"));
    car = &body("Car", vec3(0, 0, 6), "TrafficCar");
    car->setParent(&cars);
    driver = &car->add<Vont_WayPoints>();
    for (int i : {1, 2, 3, 0}) driver->wayPoints.emplace_back(points[static_cast<size_t>(i)]);
    driver->speed = 10;
    damage = &car->add<CarDamage>();
    damage->car = car;
    player.setPosition(vec3(0, 0, -3));
    frames(1);
  }
};

TEST_F(TrafficReturnTest, ADestroyedCarReturnsOutOfSightHeadingForTheNextWaypoint) {
  damage->ReduceEnemyHealth(40);
  ASSERT_FALSE(car->activeSelf());
  seconds(back.returnAfter - 0.5);
  EXPECT_FALSE(car->activeSelf()) << "back before its time";
  seconds(1);
  ASSERT_TRUE(car->activeSelf());
  // Waypoint (0, 0) is by the player and (0, 100) is 103 m off: it returns past the second.
  EXPECT_NEAR(car->position().z, 100, 0.5f);
  EXPECT_GE(car->position().x, TrafficReturn::kPastWaypoint - 0.1f);
  EXPECT_LT(car->position().x, 15);
  EXPECT_EQ(driver->currentTarget.get(), points[2]);
  EXPECT_TRUE(driver->move && driver->enabled());
  EXPECT_FLOAT_EQ(damage->health, back.carHealth);
  EXPECT_EQ(back.returned(), 1);
  // It takes damage and can be destroyed again.
  damage->ReduceEnemyHealth(40);
  EXPECT_FALSE(car->activeSelf());
}

TEST_F(TrafficReturnTest, ADestroyedCarWaitsWhileEveryWaypointIsInSight) {
  back.unseenDistance = 1000;
  damage->ReduceEnemyHealth(40);
  seconds(back.returnAfter + 2);
  EXPECT_FALSE(car->activeSelf());
  back.unseenDistance = 60;
  frames(2);
  EXPECT_TRUE(car->activeSelf());
}

TEST_F(TrafficReturnTest, ACarThatFinishedItsLapDrivesOn) {
  driver->ChangeTarget();
  driver->ChangeTarget();
  driver->ChangeTarget();
  driver->ChangeTarget();  // the last waypoint: the lap is over
  ASSERT_FALSE(driver->enabled());
  seconds(back.returnAfter + 0.1);
  EXPECT_TRUE(driver->enabled());
  EXPECT_TRUE(driver->coverdWayPoints.empty());
  const vec3 before = car->position();
  frames(10);
  EXPECT_GT(glm::distance(car->position(), before), 1.0f) << "it stands still";
}

TEST_F(TrafficReturnTest, ACarThePlayerStoppedDrivesOnOnlyOnceThePlayerHasGone) {
  player.get<BoxCollider>()->isTrigger = true;
  player.setPosition(car->position());
  frames(2);
  ASSERT_FALSE(driver->move);
  seconds(back.returnAfter + 2);
  EXPECT_FALSE(driver->move) << "drove off under the player's eyes";
  player.setPosition(car->position() + vec3(0, 0, 200));
  frames(2);
  EXPECT_TRUE(driver->move);
  EXPECT_TRUE(driver->callOnce);
}

}  // namespace
}  // namespace vont_test
