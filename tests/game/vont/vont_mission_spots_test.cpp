// The objective spots of a mission level with real trigger volumes: parking
// (2 s, then 0.6 s), the carrier truck, refuelling and landing.

#include <ostream>

#include "engine/core/log.hpp"
#include "engine/ui/slider.hpp"
#include "game/common/mission/parking_hold_gauge.hpp"
#include "game/vont/vont_activate_landing.hpp"
#include "game/vont/vont_check_parking_spot.hpp"
#include "game/vont/vont_refeuling_anim.hpp"
#include "kits/plane/aeroplane_controller.hpp"
#include "kits/plane/aeroplane_user_control4_axis.hpp"
#include "tests/game/vont/vont_mission_scene.hpp"
#include "tests/support/case_names.hpp"

namespace vont_test {
namespace {

using engine::SceneObject;
using engine::vec3;

// Moves vehicles straight into trigger volumes and follows the manager's objective count while the
// spot's timers run. Each spot is a child of the objective it completes, and vehicles wait at
// kAway, outside the volumes, until a test places them. Most checks come in pairs, one just before
// a delay ends and one just after, so the sums of the stepped times matter: changing one step
// shifts the later checks.
const vec3 kSpot{10, 0, 0};
const vec3 kAway{-10, 0, 0};

class ParkingSpot : public VontMissionScene {
 protected:
  // The spot inside objective k of level 0.
  vont::Vont_CheckParkingSpot& spotIn(int k, vec3 at = kSpot) {
    return zone("Spot" + std::to_string(k), at, vec3(4), "Untagged", &objective(0, k)).add<vont::Vont_CheckParkingSpot>();
  }
};

struct ParkingCase {
  const char* name;
  double stay;  // seconds on the spot before driving off; 0 stays
};

void PrintTo(const ParkingCase& c, std::ostream* os) {
  if (c.stay > 0)
    *os << "drives off after " << c.stay << " s";
  else
    *os << "stays on the spot";
}

class ParkingStay : public ParkingSpot, public ::testing::WithParamInterface<ParkingCase> {};

TEST_P(ParkingStay, AVehicleIsParkedAfterTwoSecondsOnTheSpotAndTheObjectiveCompletesAfterZeroPointSix) {
  const ParkingCase& c = GetParam();
  auto& car = solid(Kind::car, "Car", kAway, "Player");
  level(2, {&car});
  auto& spot = spotIn(0);
  start(0);
  // Off the centre but inside the 4 m volume, so that the later snap onto the spot can be seen as
  // a movement.
  car.setPosition(kSpot + vec3(1, 0, 0.5f));
  frames(1);
  ASSERT_TRUE(spot.OnSpot);
  if (c.stay > 0) {
    seconds(c.stay);
    car.setPosition(kAway);
    // Three more seconds run well past the moment the count would have ended, so a count that had
    // survived the departure would show up as a completed objective.
    seconds(3);
    EXPECT_EQ(manager->objCount, 0);
    EXPECT_FALSE(spot.OnSpot);
    EXPECT_EQ(car.position(), kAway);
    EXPECT_TRUE(spot.once);
    return;
  }
  // With the entering frame this is 2.12 s, just past the hold time, so the car has snapped but
  // the objective is still open. The next steps reach 2.52 s and 2.72 s, on either side of 2 + 0.6
  // = 2.6 s.
  seconds(2.1);
  EXPECT_NEAR(glm::length(car.position() - kSpot), 0, 1e-3) << "snapped onto the spot";
  EXPECT_FALSE(car.child(0)->activeSelf());
  EXPECT_EQ(manager->objCount, 0);
  seconds(0.4);
  EXPECT_EQ(manager->objCount, 0);
  seconds(0.2);
  EXPECT_EQ(manager->objCount, 1);
  EXPECT_EQ(manager->parkCount, 1);
}

// The HUD's hold gauge shows the count while the car holds, hides when it drives
// off, and a car that comes back within the first count's 2 s starts afresh:
// the first count's Park no longer parks it early. Once parked, the car's guide
// arrow shows again for the next objective.
TEST_F(ParkingSpot, TheHoldGaugeFillsWhileTheCarHoldsAndACarThatComesBackStartsAfresh) {
  auto& car = solid(Kind::car, "Car", kAway, "Player");
  level(2, {&car});
  auto& spot = spotIn(0);
  auto& gauge = world.create("Gauge");
  gauge.setActive(false);
  auto& bar = world.create("Bar").add<engine::Slider>();
  auto& hold = world.create("Hold").add<common::ParkingHoldGauge>();
  hold.gauge = &gauge;
  hold.bar = &bar;
  start(0);
  frames(1);
  EXPECT_FALSE(gauge.activeSelf()) << "nothing on the spot";
  const vec3 onSpot = kSpot + vec3(1, 0, 0.5f);
  car.setPosition(onSpot);
  seconds(1.3);
  EXPECT_TRUE(gauge.activeSelf());
  EXPECT_NEAR(bar.value, 1.3f / common::CheckParkingSpotBase::kHoldTime, 0.03f);
  car.setPosition(kAway);
  frames(2);
  EXPECT_FALSE(gauge.activeSelf()) << "drove off";
  EXPECT_EQ(spot.holdProgress(), 0.0f);
  seconds(0.2);
  car.setPosition(onSpot);
  // The first count began 1.54 s before this return and would have ended 0.46 s into it. After 1.5
  // s the car still stands off-centre, so the old count has not parked it; 1.2 s more make 2.7 s,
  // enough for the hold and the 0.6 s after it.
  seconds(1.5);
  EXPECT_EQ(car.position(), onSpot) << "parked by the first count";
  EXPECT_NEAR(bar.value, 1.5f / common::CheckParkingSpotBase::kHoldTime, 0.03f);
  seconds(1.2);
  EXPECT_EQ(manager->objCount, 1);
  EXPECT_FALSE(gauge.activeSelf()) << "the objective is done";
  EXPECT_TRUE(car.child(0)->activeSelf()) << "the guide arrow shows the way to the next objective";
}

INSTANTIATE_TEST_SUITE_P(Stays, ParkingStay,
                         ::testing::Values(ParkingCase{"LeavesAfter1_5s", 1.5}, ParkingCase{"LeavesAfter1_9s", 1.9},
                                           ParkingCase{"Stays", 0}),
                         testing_support::ByName());

TEST_F(ParkingSpot, TheRobotWalkingInCompletesTheObjectiveAtOnceWithoutSnapping) {
  auto& robot = solid(Kind::robot, "Robot", kAway, "CharPlayer");
  level(2, {&robot});
  spotIn(0);
  start(0);
  seconds(0.6);
  ASSERT_TRUE(robot.activeSelf());
  // The place is 1.5 m off the centre, so an unchanged position shows that the robot is not
  // snapped as a car is.
  const vec3 at = kSpot + vec3(1.5f, 0, 0);
  robot.setPosition(at);
  frames(1);
  EXPECT_EQ(manager->objCount, 1);
  EXPECT_EQ(robot.position(), at);
}

TEST_F(ParkingSpot, InATruckLevelTheFirstTwoParkedVehiclesAreLoadedOntoTheTruck) {
  std::vector<SceneObject*> cars;
  for (int i = 0; i < 3; ++i) cars.push_back(&solid(Kind::car, "Car" + std::to_string(i), kAway, "Player"));
  // The third car is listed twice, so the level still has an objective to go after the third
  // parking.
  auto& stats0 = level(4, {cars[0], cars[1], cars[2], cars[2]}, true);
  stats0.loadVehicle = true;
  for (int k = 0; k < 3; ++k) spotIn(k, vec3(10.0f * (k + 1), 0, 0));
  start(0);
  SceneObject* truck = manager->dummyTruck;
  ASSERT_TRUE(truck);
  EXPECT_TRUE(truck->activeSelf());
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    ASSERT_EQ(manager->activePlayer.get(), cars[static_cast<size_t>(k)]);
    cars[static_cast<size_t>(k)]->setPosition(vec3(10.0f * (k + 1), 0, 0));
    // Covers the 2 s hold and the 0.6 s after it, so the next car is the active player when the
    // loop comes round.
    seconds(2.8);
    EXPECT_EQ(manager->objCount, k + 1);
  }
  EXPECT_EQ(manager->parkCount, 3);
  for (int k = 0; k < 3; ++k) {
    const bool loaded = k < 2;
    EXPECT_EQ(cars[static_cast<size_t>(k)]->parent() == truck, loaded) << k;
    EXPECT_EQ(cars[static_cast<size_t>(k)]->get<engine::Rigidbody>()->isKinematic, loaded) << k;
  }
}

using RefuellingSpot = VontMissionScene;

TEST_F(RefuellingSpot, TheCarIsPutOnTheSpotTwoSecondsAfterEnteringAndTheClipEndCompletesOnce) {
  engine::log::Capture log;
  auto& car = solid(Kind::car, "Car", kAway, "Player");
  level(3, {&car});
  auto& spotObject = zone("Fuel", kSpot, vec3(4), "Untagged", &objective(0, 0));
  // The turned spot shows that the car takes over its rotation as well as its position.
  spotObject.setEulerAngles(vec3(0, 90, 0));
  auto& spot = spotObject.add<vont::Vont_RefeulingAnim>();
  start(0);
  car.setPosition(kSpot + vec3(1, 0, 0));
  frames(1);
  EXPECT_TRUE(log.contains("Checking"));
  // Leaving again does not cancel the check.
  seconds(0.5);
  car.setPosition(kAway);
  // 1.82 s after entering, the car is still where it drove to; the next 0.3 s pass the 2 s mark
  // and bring it back to the spot.
  seconds(1.3);
  EXPECT_EQ(car.position(), kAway);
  seconds(0.3);
  EXPECT_NEAR(glm::length(car.position() - kSpot), 0, 1e-3);
  EXPECT_NEAR(engine::angleBetween(car.rotation(), spotObject.rotation()), 0, 0.1f);
  EXPECT_EQ(manager->objCount, 0);

  // The refuelling clip's end event, by its registered name.
  const auto* method = spot.typeInfo()->findMethod("NewObjective");
  ASSERT_TRUE(method);
  method->call(spot, nullptr);
  // The repeated call shows that the objective is counted and logged once, even if the event
  // arrives twice.
  method->call(spot, nullptr);
  EXPECT_EQ(manager->objCount, 1);
  EXPECT_EQ(log.count("NewObjectives"), 1);
}

class LandingZone : public VontMissionScene {
 protected:
  SceneObject& plane = solid(Kind::plane, "Plane", kAway, "Player");
  vont::Vont_ActivateLanding* landing = nullptr;

  void SetUp() override {
    level(2, {&plane});
    landing = &zone("Runway", kSpot, vec3(6), "Untagged", &objective(0, 0)).add<vont::Vont_ActivateLanding>();
    start(0);
    // Switched on explicitly, so that finding the control disabled or still enabled later says
    // something about the landing zone.
    plane.get<kits::AeroplaneUserControl4Axis>()->setEnabled(true);
    frames(1);
  }
};

TEST_F(LandingZone, ThePlaneLosesItsControlsItsDragRisesEachFrameAndTheObjectiveCompletesFourSecondsLater) {
  auto* body = plane.get<engine::Rigidbody>();
  const float drag0 = body->drag;
  plane.setPosition(kSpot);
  frames(1);
  EXPECT_FALSE(landing->landOnce);
  EXPECT_FALSE(landing->EnableOnce);
  EXPECT_TRUE(landing->DisableOnce);
  EXPECT_FALSE(plane.get<kits::AeroplaneUserControl4Axis>()->enabled());
  EXPECT_FALSE(plane.get<kits::AeroplaneController>()->enabled());
  EXPECT_TRUE(landing->increaseDrag);

  frames(50);
  // Fifty frames at 0.0001 each add 0.005; the tolerance allows for one step more or less.
  EXPECT_NEAR(body->drag - drag0, 50 * 0.0001f, 1.5f * 0.0001f);
  // Brings the time since entering to 3.87 s, short of the four seconds; the next 0.2 s make it
  // 4.07 s.
  seconds(2.85);
  EXPECT_EQ(manager->objCount, 0);
  seconds(0.2);
  EXPECT_EQ(manager->objCount, 1);
  EXPECT_FALSE(landing->increaseDrag);
  const float finalDrag = body->drag;
  frames(10);
  EXPECT_EQ(body->drag, finalDrag);
}

TEST_F(LandingZone, SomethingElseEnteringFirstUsesTheZoneUp) {
  auto& crate = world.create("Crate");
  crate.setPosition(kAway + vec3(0, 5, 0));
  crate.add<engine::BoxCollider>();
  auto& rb = crate.add<engine::Rigidbody>();
  rb.useGravity = false;
  rb.isKinematic = true;
  // One frame outside the zone comes first, so that the move to the spot is an entry.
  frames(1);
  crate.setPosition(kSpot);
  frames(1);
  EXPECT_FALSE(landing->landOnce);
  EXPECT_FALSE(landing->DisableOnce);
  EXPECT_TRUE(landing->EnableOnce);

  plane.setPosition(kSpot);
  // Longer than the four-second landing, so a landing that had begun would have completed the
  // objective by now.
  seconds(5);
  EXPECT_EQ(manager->objCount, 0);
  EXPECT_TRUE(plane.get<kits::AeroplaneUserControl4Axis>()->enabled());
}

}  // namespace
}  // namespace vont_test
