// Kelda's mission triggers on real volumes: the transformation zones, rings,
// crashes, the reduce-throttle message, parking (onto the carrier truck too)
// and the guide arrow.

#include <gtest/gtest.h>

#include <string>

#include "engine/input/input_system.hpp"
#include "engine/input/virtual_input.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/kelda/kelda_arrow_look_at.hpp"
#include "game/kelda/kelda_check_parking_spot.hpp"
#include "game/kelda/kelda_forms.hpp"
#include "game/kelda/vehicles/kelda_ship_movement.hpp"
#include "game/kelda/kelda_trigger_detector.hpp"
#include "kits/car/car_controller.hpp"
#include "tests/game/kelda/mission_fixture.hpp"
#include "tests/support/case_names.hpp"
#include "tests/support/trigger_zone.hpp"

namespace kelda_test {
namespace {

using engine::SceneObject;
using engine::vec3;

// These tests move a vehicle's solid box in and out of trigger volumes and check what the mission
// manager, the HUD buttons and the vehicle's own components do about it. A test builds its
// vehicles and level first, then starts the level and closes the briefing, and after that moves
// the vehicle by setting its position. Physics notices the new overlap only when frames are
// stepped, so each move is followed by some frames before the checks. Vehicles wait at this point,
// clear of the zones, which lie at x = 10 and beyond.
const vec3 kAway{-20, 0, 0};

// The mission fixture with real physics, stepped in frames of 0.02 s (one
// physics step each).
class KeldaTriggers : public KeldaMission {
 public:
  static constexpr float kFrame = 0.02f;

  engine::InputSystem& input = engine::InputSystem::of(world);
  engine::PhysicsWorld& physics = world.system<engine::PhysicsWorld>();

  // The virtual input is shared by the whole process, so it is cleared before and after each test
  // to keep a held key from reaching the next one.
  KeldaTriggers() { engine::VirtualInput::get().clear(); }
  ~KeldaTriggers() override { engine::VirtualInput::get().clear(); }

  void frames(int n) { world.frames(n, kFrame); }
  // Adding 0.5 before the cast rounds to the nearest frame, so a quotient that lands just under a
  // whole number does not lose a frame: 2.9 s is 145 frames.
  void seconds(double s) { frames(static_cast<int>(s / kFrame + 0.5)); }

  // The player's form with a solid 1 m box, held in the air without gravity,
  // and the trigger detector on it.
  SceneObject& form(Kind kind, const std::string& name, vec3 at = kAway) {
    SceneObject& v = vehicle(kind, name);
    v.setPosition(at);
    v.add<engine::BoxCollider>().size = vec3(1);
    auto* body = v.get<engine::Rigidbody>();
    // Some kinds of vehicle may already carry a rigidbody; that one is reused and a new one is
    // added only where there is none.
    if (!body) body = &v.add<engine::Rigidbody>();
    body->useGravity = false;
    // A kinematic body stays where the test puts it, since no force or contact moves it. A test
    // that needs a real collision has to switch this off first.
    body->isKinematic = true;
    v.add<kelda::Kelda_TriggerDetector>();
    return v;
  }
  SceneObject& zone(const std::string& name, vec3 at, vec3 size, const std::string& tag = "Untagged",
                    SceneObject* parent = nullptr) {
    return testing_support::triggerZone(world, name, at, size, tag, parent);
  }
  // Builds level 0 with this one player and runs it past the briefing. The assertion at the end
  // only leaves this helper, not the calling test. Tests that must place objects under an
  // objective before the level starts call the same steps themselves instead.
  void play(SceneObject& player, int objectives = 2) {
    level(objectives, {&player});
    start(0);
    closeBriefing();
    seconds(0.6);
    ASSERT_TRUE(player.activeSelf());
  }
};

struct ZoneCase {
  const char* name;
  Kind form;
  const char* tag;
  // The order is that of the array in `buttonAt`: 0 Ford to robot, 1 robot to Ford, 2 robot to
  // GTR, 3 GTR to robot.
  int button;  // index into the four buttons below, or -1 for none
};

class KeldaZones : public KeldaTriggers, public ::testing::WithParamInterface<ZoneCase> {
 public:
  SceneObject* buttonAt(int i) {
    engine::Ref<SceneObject>* buttons[] = {&manager->fordToRobBtn, &manager->robToFordBtn, &manager->robToGTRBtn,
                                           &manager->gtrToRobBtn};
    return buttons[i]->get();
  }
  int shownButtons() {
    int n = 0;
    for (int i = 0; i < 4; ++i) n += buttonAt(i)->activeSelf() ? 1 : 0;
    return n;
  }
};

// The zone is made 30 m from the waiting player, so the overlap begins with the move and not with
// the zone's creation. Counting the shown buttons as well as checking the expected one catches a
// second button that comes up by mistake.
TEST_P(KeldaZones, StandingInAZoneShowsItsButtonForTheRightFormUntilLeaving) {
  const ZoneCase& c = GetParam();
  SceneObject& player = form(c.form, "Player");
  play(player);
  zone("Zone", vec3(10, 0, 0), vec3(4), c.tag);
  player.setPosition(vec3(10, 0, 0));
  frames(3);
  EXPECT_EQ(shownButtons(), c.button < 0 ? 0 : 1);
  if (c.button >= 0) {
    EXPECT_TRUE(buttonAt(c.button)->activeSelf());
  }
  player.setPosition(kAway);
  frames(2);
  EXPECT_EQ(shownButtons(), 0);
}

INSTANTIATE_TEST_SUITE_P(Kelda, KeldaZones,
                         ::testing::Values(ZoneCase{"FordToRobot", Kind::car, "FordToRob", 0},
                                           ZoneCase{"RobotToFord", Kind::robot, "RobToFord", 1},
                                           ZoneCase{"RobotToGTR", Kind::robot, "RobToGTR", 2},
                                           ZoneCase{"GTRToRobot", Kind::car, "GTRToRob", 3},
                                           ZoneCase{"ACarInARobotZone", Kind::car, "RobToFord", -1},
                                           ZoneCase{"TheRobotInACarZone", Kind::robot, "GTRToRob", -1}),
                         testing_support::ByName{});

// The rings hang under the first objective, so they are made after `level` has built it and before
// `start`. Only the first ring begins active; passing it brings up the next, and passing the last
// one completes the objective.
TEST_F(KeldaTriggers, RingsCountAsSubObjectivesThreeSecondsAfterEachPass) {
  SceneObject& car = form(Kind::car, "Car");
  level(2, {&car});
  SceneObject* course = &objective(0, 0);
  // A `Ref` tests false once its object is destroyed, which lets the test ask about a ring after
  // it has been removed.
  std::vector<engine::Ref<SceneObject>> rings;
  for (int i = 0; i < 2; ++i) {
    auto& ring = zone("Ring" + std::to_string(i), vec3(10.0f * (i + 1), 0, 0), vec3(3), "Rings", course);
    ring.setActive(i == 0);
    rings.emplace_back(&ring);
  }
  start(0);
  closeBriefing();
  car.setPosition(vec3(10, 0, 0));
  frames(1);
  EXPECT_FALSE(rings[0]) << "the ring is removed as it is passed";
  // With the frame before it this makes 2.92 s since the pass, still short of 3 s; the 0.2 s that
  // follow take it to 3.12 s.
  seconds(2.9);
  EXPECT_FALSE(rings[1]->activeSelf());
  seconds(0.2);
  EXPECT_TRUE(rings[1]->activeSelf()) << "the next ring comes up 3 s later";
  car.setPosition(vec3(20, 0, 0));
  frames(1);
  seconds(3.1);
  EXPECT_EQ(manager->objCount, 1);
}

TEST_F(KeldaTriggers, ACarHittingSomethingTaggedDestroyBlowsUpAndTheLevelIsLostThreeSecondsLater) {
  SceneObject& car = form(Kind::car, "Car");
  play(car);
  auto& wall = world.create("Wall");
  wall.setPosition(vec3(0, 0, 30));
  wall.add<engine::BoxCollider>().size = vec3(10, 10, 1);
  // The car must be a dynamic body here, both to take a velocity and to collide with the wall.
  // Being kinematic again is then the sign that it has crashed.
  car.get<engine::Rigidbody>()->isKinematic = false;
  car.setPosition(vec3(0, 0, 25));
  // The car's front starts at z = 25.5 and the wall's face is at 29.5, so at 20 m/s it covers the
  // 4 m in about 0.2 s, well within the 0.5 s stepped.
  car.get<engine::Rigidbody>()->setVelocity(vec3(0, 0, 20));
  seconds(0.5);
  EXPECT_FALSE(car.get<engine::Rigidbody>()->isKinematic) << "an untagged wall is only a wall";

  wall.tag = "Destroy";
  car.setPosition(vec3(0, 0, 25));
  car.get<engine::Rigidbody>()->setVelocity(vec3(0, 0, 20));
  seconds(0.5);
  EXPECT_TRUE(car.get<engine::Rigidbody>()->isKinematic);
  for (auto& child : car.children()) EXPECT_FALSE(child->activeSelf());
  // The crash came about 0.2 s into the last 0.5 s, so this point is some 2.7 s after it and the
  // panel is not yet due. One more second passes both the 3 s and the short delay of the panel.
  seconds(2.4);
  EXPECT_FALSE(screenShown(2));
  seconds(1.0);
  EXPECT_TRUE(screenShown(2));
  EXPECT_EQ(analyticsTexts().back(), "Kelda2_Level 1 Lose");
}

struct ThrottleCase {
  const char* name;
  float objectiveAt;  // metres from the plane
  bool shown;
};

class KeldaThrottleMessage : public KeldaTriggers, public ::testing::WithParamInterface<ThrottleCase> {};

TEST_P(KeldaThrottleMessage, ShowsFromFiveSecondsForSixSecondsOnceTheObjectiveIsInRange) {
  SceneObject& plane = form(Kind::plane, "Plane", vec3(0, 0, 0));
  auto* detector = plane.get<kelda::Kelda_TriggerDetector>();
  // The two cases fit a limit on the squared distance: 15 m gives 225, under 400, and 25 m gives
  // 625, over it. The range of 400 therefore stands for 20 m.
  detector->maxRange = 400;
  auto& message = world.create("ReduceThrottle");
  message.setActive(false);
  detector->reduceThrottleTxt = &message;
  level(2, {&plane});
  objective(0, 0).setPosition(vec3(GetParam().objectiveAt, 0, 0));
  start(0);
  closeBriefing();
  // The checks bracket both moments, counted from the closed briefing: 4.9 s and 5.1 s around the
  // arrival at 5 s, then 10.8 s and 11.2 s around the end at 11 s.
  seconds(4.9);
  EXPECT_FALSE(message.activeSelf());
  seconds(0.2);
  EXPECT_EQ(message.activeSelf(), GetParam().shown);
  seconds(5.7);
  EXPECT_EQ(message.activeSelf(), GetParam().shown);
  seconds(0.4);
  EXPECT_FALSE(message.activeSelf()) << "hidden 6 s after it came";
}

INSTANTIATE_TEST_SUITE_P(Kelda, KeldaThrottleMessage,
                         ::testing::Values(ThrottleCase{"Within20", 15, true}, ThrottleCase{"Beyond20", 25, false}),
                         testing_support::ByName{});

TEST_F(KeldaTriggers, TheDistanceCheckAfterTheLastObjectiveDoesNothing) {
  SceneObject& plane = form(Kind::plane, "Plane", vec3(0, 0, 0));
  auto* detector = plane.get<kelda::Kelda_TriggerDetector>();
  // With a range this large, distance cannot be the reason that nothing happens; only the missing
  // objective can.
  detector->maxRange = 1e9f;
  level(1, {&plane});
  start(0);
  closeBriefing();
  manager->objCount = 1;  // the chain has run past its last objective
  detector->CheckDestinationDistance();
  EXPECT_TRUE(detector->landingProtocolOnce);
}

TEST_F(KeldaTriggers, ACarParkedOnASpotLosesItsControlsAndTheObjectiveCompletesLater) {
  SceneObject& car = form(Kind::car, "Car");
  play(car);
  // The spot is a child of the first objective, the one in progress, and parking on it is what
  // completes that objective.
  auto& spot = zone("Spot", vec3(10, 0, 0), vec3(4), "Untagged", &objective(0, 0));
  spot.add<kelda::Kelda_CheckParkingSpot>();

  car.setPosition(vec3(10, 0, 0));
  seconds(1.5);
  car.setPosition(kAway);
  // The car entered 3 s ago in all, so a parking countdown that went on after it left would have
  // finished by now.
  seconds(1.5);
  EXPECT_EQ(manager->objCount, 0) << "left within 2 s: not parked";
  EXPECT_TRUE(car.get<kits::CarController>()->controlEnabled);

  car.setPosition(vec3(10, 0, 0));
  // Just past the 2 s needed to park: the controls are gone but the objective is still open. It
  // completes within the next 0.6 s, at most 2.7 s after arrival.
  seconds(2.1);
  EXPECT_FALSE(car.get<kits::CarController>()->controlEnabled);
  EXPECT_EQ(manager->objCount, 0);
  seconds(0.6);
  EXPECT_EQ(manager->objCount, 1);
}

TEST_F(KeldaTriggers, TwoVehiclesParkedOntoTheTruckTakeItAway) {
  SceneObject& first = form(Kind::car, "First");
  SceneObject& second = form(Kind::ship, "Second");
  // There is a third objective so that parking the second vehicle does not also end the level.
  level(3, {&first, &second, &second}, true);
  start(0);
  closeBriefing();
  seconds(0.1);
  SceneObject& truck = *manager->dummyTruck;
  truck.setActive(true);
  for (int k = 0; k < 2; ++k) {
    auto& spot = zone("Spot", vec3(10.0f + 10 * k, 0, 0), vec3(4), "Untagged", &objective(0, k));
    spot.add<kelda::Kelda_CheckParkingSpot>().parkInDummy = true;
  }
  first.setPosition(vec3(10, 0, 0));
  seconds(2.8);
  ASSERT_EQ(manager->objCount, 1);
  EXPECT_EQ(first.parent(), &truck);
  EXPECT_TRUE(truck.activeSelf());

  second.setPosition(vec3(20, 0, 0));
  seconds(2.1);
  EXPECT_FALSE(kelda::shipOf(&second)->enabled());
  EXPECT_EQ(second.parent(), &truck);
  // Becoming the truck's child must not shift the vehicle: its world position stays where it
  // parked.
  EXPECT_NEAR(glm::distance(second.position(), vec3(20, 0, 0)), 0, 1e-3);
  seconds(0.7);
  EXPECT_EQ(manager->objCount, 2);
  // The truck stayed visible after the first vehicle and goes only once the second one's objective
  // is complete.
  EXPECT_FALSE(truck.activeSelf());
}

TEST_F(KeldaTriggers, TheGuideArrowPointsAtTheObjectiveInProgress) {
  SceneObject& car = form(Kind::car, "Car");
  level(2, {&car});
  objective(0, 0).setPosition(vec3(0, 0, 50));
  objective(0, 1).setPosition(vec3(50, 0, 0));
  auto& arrow = world.create("Arrow");
  arrow.add<kelda::Kelda_ArrowLookAt>();
  start(0);
  frames(2);
  // Both vectors have unit length, so a dot product of 1 means the same direction. The objectives
  // lie on different axes, +Z and then +X, so an arrow that kept to the old one would give 0 in
  // the second check.
  EXPECT_NEAR(glm::dot(arrow.forward(), vec3(0, 0, 1)), 1, 1e-4);
  manager->completeObjective();
  frames(2);
  EXPECT_NEAR(glm::dot(arrow.forward(), vec3(1, 0, 0)), 1, 1e-4);
}

}  // namespace
}  // namespace kelda_test
