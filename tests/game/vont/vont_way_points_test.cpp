// Traffic on a loop of waypoints: which waypoint counts, the end of a lap, and the
// player's touch that stops a vehicle for good.

#include <vector>

#include "game/vont/vont_way_points.hpp"
#include "tests/game/vont/vont_scene.hpp"

namespace vont_test {
namespace {

using vont::Vont_WayPoints;

class WayPointsTest : public VontScene {
 protected:
  std::vector<SceneObject*> points;
  SceneObject& car = body("Traffic", vec3(0, 0, -20), "TrafficCar", false);
  Vont_WayPoints& traffic = car.add<Vont_WayPoints>();

  // A loop of `count` waypoints 10 m apart along +z, each a trigger tagged "Waypoints".
  void loop(int count) {
    for (int i = 0; i < count; ++i) {
      points.push_back(&zone("WP" + std::to_string(i), vec3(0, 0, 10.0f * i), vec3(2), "Waypoints"));
      traffic.wayPoints.emplace_back(points.back());
    }
  }
  // Puts the car into waypoint i's volume for a frame, then well away from all.
  void visit(int i) {
    car.setPosition(points[static_cast<size_t>(i)]->position());
    frames(1);
    car.setPosition(vec3(100, 0, 0));
    frames(1);
  }
};

TEST_F(WayPointsTest, EachWaypointCountsOncePerLapWhicheverIsReachedFirst) {
  struct Case {
    const char* name;
    std::vector<int> visits;
    std::vector<int> targetAfterEach;
  } cases[] = {
      {"in order", {0, 1, 2}, {1, 2, 3}},
      {"waypoint 3 before waypoint 2", {0, 2, 1}, {1, 2, 3}},
      {"the same waypoint twice", {0, 0, 1}, {1, 1, 2}},
      {"back to an earlier one", {0, 1, 2, 1, 0}, {1, 2, 3, 3, 3}},
  };
  loop(5);
  traffic.move = false;
  frames(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    traffic.currentTargetIndex = 0;
    traffic.coverdWayPoints.clear();
    for (size_t k = 0; k < c.visits.size(); ++k) {
      visit(c.visits[k]);
      EXPECT_EQ(traffic.currentTargetIndex, c.targetAfterEach[k]) << "after visit " << k;
      EXPECT_EQ(traffic.currentTarget.get(), points[static_cast<size_t>(c.targetAfterEach[k])]);
    }
  }
}

TEST_F(WayPointsTest, DrivesTowardItsTargetAtItsSpeedAndTurnsToFaceIt) {
  loop(2);
  car.setPosition(vec3(20, 0, 0));
  traffic.speed = 5;
  traffic.rotationSpeed = 1;
  seconds(1);
  const vec3 toTarget = points[0]->position() - car.position();
  EXPECT_NEAR(glm::length(toTarget), 15, 0.15);
  EXPECT_GT(glm::dot(glm::normalize(toTarget), car.forward()), 0.99f);
}

TEST_F(WayPointsTest, AtTheEndOfTheLoopItStopsThereAndForgetsThePassedWaypointsASecondLater) {
  loop(3);
  car.setPosition(vec3(0, 0, -5));
  traffic.speed = 10;
  traffic.rotationSpeed = 1;
  int framesDriven = 0;
  while (traffic.enabled() && framesDriven < 500) {
    frames(1);
    ++framesDriven;
  }
  ASSERT_FALSE(traffic.enabled());
  EXPECT_EQ(traffic.currentTargetIndex, 0);
  EXPECT_EQ(traffic.currentTarget.get(), points[0]);
  // It stands where it entered the last waypoint's volume.
  EXPECT_LT(glm::length(car.position() - points[2]->position()), 2.0f);
  EXPECT_EQ(traffic.coverdWayPoints.size(), 3u);

  const vec3 stopped = car.position();
  seconds(0.9);
  EXPECT_EQ(car.position(), stopped);
  EXPECT_EQ(traffic.coverdWayPoints.size(), 3u);
  seconds(0.2);
  EXPECT_TRUE(traffic.coverdWayPoints.empty());
}

TEST_F(WayPointsTest, ThePlayersFirstTouchStopsItForGoodAndASecondTouchChangesNothing) {
  loop(2);
  car.setPosition(vec3(0, 0, -10));
  traffic.speed = 5;
  SceneObject& player = body("Player Car", vec3(30, 0, 0), "Player");
  auto& touch = *player.get<BoxCollider>();
  touch.isTrigger = true;
  frames(5);

  player.setPosition(car.position());
  frames(1);
  EXPECT_FALSE(traffic.move);
  EXPECT_FALSE(traffic.callOnce);
  EXPECT_TRUE(car.get<Rigidbody>()->isKinematic);
  const vec3 stopped = car.position();
  frames(10);
  EXPECT_EQ(car.position(), stopped);

  // Released by hand, the car is no longer stopped by a later touch.
  traffic.move = true;
  car.get<Rigidbody>()->isKinematic = false;
  player.setPosition(vec3(30, 0, 0));
  frames(1);
  player.setPosition(car.position());
  frames(2);
  EXPECT_TRUE(traffic.move);
  EXPECT_FALSE(car.get<Rigidbody>()->isKinematic);
}

}  // namespace
}  // namespace vont_test
