// The guide arrow over the player's vehicle in an Orvex level: it turns to
// the active objective's spot wherever it lies, ahead or behind, leans its nose
// so its tip reads ahead or back from the chase camera, shows that camera its
// face rather than its edge, shows only over the
// vehicle the player has, and follows a flight's rings in their order.

#include <cmath>

#include <gtest/gtest.h>

#include "engine/physics/collider.hpp"
#include "engine/render/camera.hpp"
#include "game/common/mission/guide_arrow.hpp"
#include "tests/game/orvex/mission_fixture.hpp"
#include "tests/support/case_names.hpp"

namespace orvex_test {
namespace {

using engine::vec3;

class OrvexGuideArrowFixture : public OrvexFixture {
 protected:
  static constexpr vec3 kCamera{10, 4.5f, -12};
  OrvexGuideArrowFixture() {
    // The chase camera behind the start pose (10, 0, 0), looking north.
    world.create("Camera").add<engine::Camera>().object().setPosition(kCamera);
  }
  // The arrow a vehicle carries: a holder with one visible part.
  engine::SceneObject& arrowOn(engine::SceneObject& vehicle) {
    auto& arrow = world.create("Arrow", &vehicle);
    arrow.setLocalPosition({0, 3.1f, 0});
    arrow.add<common::GuideArrow>();
    world.create("Shaft", &arrow);
    return arrow;
  }
  // A pad at `at`: the trigger on its child "Spot", as the levels build them.
  engine::SceneObject& padAt(engine::SceneObject& objective, vec3 at, const char* name = "Spot") {
    objective.setPosition(at);
    auto& spot = world.create(name, &objective);
    spot.add<engine::BoxCollider>().isTrigger = true;
    return spot;
  }
  static bool shows(const engine::SceneObject& arrow) { return arrow.child(0)->activeSelf(); }
};

struct AimCase {
  const char* name;
  vec3 pad;      // the jeep stands at (10, 0, 0) facing north (+z)
  vec3 heading;  // where the arrow should point, flat
  float rise;    // the nose's rise in degrees
};

class OrvexGuideArrow : public OrvexGuideArrowFixture, public ::testing::WithParamInterface<AimCase> {};

TEST_P(OrvexGuideArrow, TurnsToThePadAndLeansItsTipThatWay) {
  const AimCase& c = GetParam();
  auto& jeep = vehicle("Jeep1");
  engine::SceneObject& arrow = arrowOn(jeep);
  level(2, 1, {&jeep});
  padAt(objective(2, 0), c.pad);
  start(2);
  step(0.1);
  ASSERT_TRUE(shows(arrow));
  vec3 nose = arrow.forward();
  EXPECT_NEAR(glm::degrees(std::asin(nose.y)), c.rise, 0.5f);
  nose.y = 0;
  EXPECT_GT(glm::dot(glm::normalize(nose), c.heading), 0.999f);
  // Its flat face turns to the camera: seen edge on (0.1 for a spot to the
  // side, left flat) it is a bar with no tip.
  EXPECT_GT(glm::dot(arrow.up(), glm::normalize(kCamera - arrow.position())), 0.5f);
}

INSTANTIATE_TEST_SUITE_P(
    OrvexGuideArrow, OrvexGuideArrow,
    ::testing::Values(AimCase{"Ahead", {10, 0, 40}, {0, 0, 1}, 30},
                      AimCase{"BehindJustDrivenPast", {10, 0, -12}, {0, 0, -1}, -30},
                      AimCase{"ToTheRight", {40, 0, 0}, {1, 0, 0}, 0},
                      AimCase{"BehindOnTheLeft", {-20, 0, -30}, {-0.7071068f, 0, -0.7071068f}, -21.2f}),
    testing_support::ByName());

TEST_F(OrvexGuideArrowFixture, ShowsOnlyOverThePlayersVehicleAndMovesOnWithTheObjectives) {
  auto& jeep1 = vehicle("Jeep1");
  auto& jeep2 = vehicle("Jeep2");
  engine::SceneObject& arrow1 = arrowOn(jeep1);
  engine::SceneObject& arrow2 = arrowOn(jeep2);
  level(1, 2, {&jeep1, &jeep2});
  padAt(objective(1, 0), {10, 0, 30});
  padAt(objective(1, 1), {-30, 0, 20});
  start(1);
  step(0.1);
  EXPECT_TRUE(shows(arrow1));
  EXPECT_FALSE(shows(arrow2));
  manager->updateObjective();  // jeep 1 parked: jeep 2's turn
  step(0.1);
  EXPECT_TRUE(shows(arrow2));
  const vec3 toPad = glm::normalize(vec3(-30, 0, 20) - vec3(arrow2.position().x, 0, arrow2.position().z));
  vec3 nose = arrow2.forward();
  nose.y = 0;
  EXPECT_GT(glm::dot(glm::normalize(nose), toPad), 0.999f);
  manager->updateObjective();  // the last objective: nothing more to point at
  step(0.1);
  EXPECT_FALSE(shows(arrow2));
}

TEST_F(OrvexGuideArrowFixture, AFlightsArrowTakesTheRingsInTheirOrderThenTheLandingPad) {
  // The second ring lies nearer the plane than the first: the order decides.
  engine::SceneObject& flight = world.create("Flight");
  auto ring = [&](const char* name, vec3 at) -> engine::SceneObject& {
    auto& r = world.create(name, &flight);
    r.setPosition(at);
    r.add<engine::BoxCollider>().isTrigger = true;
    for (int i = 0; i < 2; ++i) world.create("Bar", &r).add<engine::BoxCollider>();
    return r;
  };
  engine::SceneObject& first = ring("Ring0", {0, 30, 300});
  engine::SceneObject& second = ring("Ring1", {0, 30, 50});
  engine::SceneObject& landing = world.create("Landing", &flight);
  world.create("Spot", &landing).add<engine::BoxCollider>().isTrigger = true;
  EXPECT_EQ(&common::GuideArrow::aimOf(flight), &first);
  first.setParent(nullptr);  // passed: a ring leaves its objective
  first.setActive(false);
  EXPECT_EQ(&common::GuideArrow::aimOf(flight), &second);
  second.setActive(false);
  EXPECT_EQ(&common::GuideArrow::aimOf(flight), &landing);
  landing.setActive(false);
  EXPECT_EQ(&common::GuideArrow::aimOf(flight), &flight);  // nothing left: the objective's own place
}

TEST_F(OrvexGuideArrowFixture, ARingFlownPastIsLeftBehindWhileTheNextLiesAhead) {
  // The rings count in any order: turning the plane round for one it missed
  // would only cost it the clock.
  engine::SceneObject& flight = world.create("Flight");
  auto spot = [&](const char* name, vec3 at) -> engine::SceneObject& {
    auto& r = world.create(name, &flight);
    r.setPosition(at);
    r.add<engine::BoxCollider>().isTrigger = true;
    return r;
  };
  engine::SceneObject& first = spot("Ring0", {0, 10, 50});
  engine::SceneObject& second = spot("Ring1", {0, 30, 200});
  spot("Landing", {-50, 0, -100});  // behind the plane all through
  const vec3 north{0, 0, 1}, south{0, 0, -1};
  struct Case {
    const char* what;
    vec3 plane, heading;
    const engine::SceneObject* aim;
  } cases[] = {
      {"before the first ring", {0, 5, 0}, north, &first},
      {"under the first, missed; the second ahead", {0, 5, 80}, north, &second},
      {"past both, nothing ahead: back to the first", {0, 30, 260}, north, &first},
      {"turned round after both: the first is ahead", {0, 30, 260}, south, &first},
  };
  for (const Case& c : cases)
    EXPECT_EQ(&common::GuideArrow::aimFrom(flight, c.plane, c.heading), c.aim) << c.what;
  // A pad on its own is the spot, ahead or behind.
  engine::SceneObject& pad = world.create("Pad");
  pad.setPosition({0, 0, -30});
  engine::SceneObject& padSpot = spot("Spot", {0, 0, -30});
  padSpot.setParent(&pad);
  EXPECT_EQ(&common::GuideArrow::aimFrom(pad, vec3(0), north), &padSpot);
}

}  // namespace
}  // namespace orvex_test
