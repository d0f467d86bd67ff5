// A car driven past a mission marker on any lane of the marker's road, either
// way, gets the marker's offer: the car-mission panel for a car marker, the
// coin-mission panel for a coin marker. (A player once drove past the avenue's
// car marker in the other lane and was offered nothing.) Each case sets the car
// down 30 m before the marker, in its lane and facing along it, and drives on
// with the throttle held until 15 m past it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/input/virtual_input.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/vont/free_roam/collect_pickup.hpp"
#include "tests/support/vont/free_roam_playthrough.hpp"

namespace vont_test {
namespace {

constexpr float kRoads[] = {-150, -75, 0, 75, 150};
constexpr float kLaneCentres[] = {-5.25f, -1.75f, 1.75f, 5.25f};
constexpr float kRunUp = 30, kRunOut = 15;

float nearestRoad(float v) {
  return *std::min_element(std::begin(kRoads), std::end(kRoads),
                           [v](float a, float b) { return std::abs(a - v) < std::abs(b - v); });
}

// Sets `car` down at `at` facing `yaw`, at rest.
void setDown(engine::SceneObject& car, engine::vec3 at, float yaw) {
  auto* body = car.get<engine::Rigidbody>();
  ASSERT_NE(body, nullptr);
  body->setVelocity(engine::vec3(0));
  body->setAngularVelocity(engine::vec3(0));
  car.setPositionAndRotation(at, engine::fromEuler({0, yaw, 0}));
}

TEST(FreeRoamMarkers, ACarPassingOnAnyLaneOfTheMarkersRoadGetsTheOffer) {
  PlaythroughOptions options;
  options.drive = false;
  options.shoot = false;
  FreeRoamPlaythrough play(FreeRoamGoal{}, options);
  ASSERT_TRUE(play.loaded());
  play.play(1);
  vont::FreeModeManager* fm = play.freeRoam();
  ASSERT_NE(fm, nullptr);
  engine::SceneObject* car = fm->players[0].get();
  ASSERT_TRUE(shows(car)) << "the run starts in the car";
  auto& in = engine::VirtualInput::get();

  ASSERT_FALSE(fm->missionsParticles.empty());
  for (auto& marker : fm->missionsParticles) {
    ASSERT_TRUE(marker);
    const auto* pickup = marker->get<vont::CollectPickup>();
    ASSERT_TRUE(pickup && (pickup->isMissionPickup || pickup->isCoinPickup)) << marker->name;
    engine::SceneObject* offer = pickup->isMissionPickup ? fm->missionPanel.get() : fm->missionCoinPanel.get();
    const engine::vec3 at = marker->position();
    // The road it stands on: a north-south road when its x is a road's centre line.
    const bool northSouth = std::abs(at.x - nearestRoad(at.x)) < std::abs(at.z - nearestRoad(at.z));
    const engine::vec3 along = northSouth ? engine::vec3(0, 0, 1) : engine::vec3(1, 0, 0);
    const engine::vec3 across = northSouth ? engine::vec3(1, 0, 0) : engine::vec3(0, 0, 1);
    const engine::vec3 centre = northSouth ? engine::vec3(nearestRoad(at.x), at.y, at.z)
                                           : engine::vec3(at.x, at.y, nearestRoad(at.z));
    for (float lane : kLaneCentres) {
      // Right-hand traffic: a lane right of the centre line runs along +z (+x), the others back.
      const float way = lane > 0 ? 1.0f : -1.0f;
      const engine::vec3 heading = along * (northSouth ? way : -way);
      std::ostringstream name;
      name << marker->name << " at (" << at.x << ", " << at.z << "), lane " << lane;
      SCOPED_TRACE(name.str());
      fm->playerHealth = fm->maxHealth;  // the soldiers' fire is not what this is about
      const engine::vec3 lineAt = centre + across * lane;
      const engine::vec3 start = lineAt - heading * kRunUp + engine::vec3(0, 0.6f, 0);
      const float yaw = glm::degrees(std::atan2(heading.x, heading.z));
      // Twice, a frame apart: the first step after a jump elsewhere meets the
      // wheels' contact from where the car was and kicks it.
      setDown(*car, start, yaw);
      play.step();
      setDown(*car, start, yaw);
      in.setAxis("Horizontal", 0);
      in.setAxis("Vertical", 0);
      play.play(0.5);
      ASSERT_FALSE(shows(offer)) << "offered before the marker";
      bool offered = false;
      const bool passed = play.stepUntil(
          [&] {
            offered = offered || shows(offer);
            const engine::vec3 p = car->position();
            // Held in its lane: steer back towards the lane's line and along it.
            const float off = glm::dot(p - lineAt, glm::cross(engine::vec3(0, 1, 0), heading));
            const float drift = glm::dot(car->forward(), glm::cross(engine::vec3(0, 1, 0), heading));
            in.setAxis("Horizontal", std::clamp(-0.4f * off - 2.0f * drift, -1.0f, 1.0f));
            in.setAxis("Vertical", 1);
            return glm::dot(p - lineAt, heading) > kRunOut;
          },
          12);
      in.setAxis("Vertical", 0);
      in.setAxis("Horizontal", 0);
      EXPECT_TRUE(passed) << "the car did not get past the marker; it stands at (" << car->position().x << ", "
                          << car->position().z << ")";
      EXPECT_TRUE(offered);
      EXPECT_FALSE(fm->gameOver);
    }
  }
}

}  // namespace
}  // namespace vont_test
