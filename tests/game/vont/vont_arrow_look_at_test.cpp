// The guide arrow points at the objective in progress while "Mode" is 0, and
// inside it at the nearest active trigger.

#include "game/vont/vont_arrow_look_at.hpp"
#include "tests/game/vont/vont_mission_scene.hpp"

namespace vont_test {
namespace {

using engine::vec3;
using ArrowLookAtTest = VontMissionScene;

TEST_F(ArrowLookAtTest, TheGuideArrowFollowsTheObjectiveWhileModeIsZero) {
  struct Case {
    int mode;
    bool followsObjective;
  } cases[] = {{0, true}, {1, false}};
  auto& car = vehicle(Kind::car, "Car");
  level(2, {&car});
  start(0);
  auto& arrow = world.create("Arrow").add<vont::Vont_ArrowLookAt>();
  auto& sceneTarget = world.create("Landmark");
  sceneTarget.setPosition(vec3(-10, 0, 0));
  objective(0, 0).setPosition(vec3(0, 0, 10));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    launch::keys::Mode.set(c.mode);
    arrow.target = &sceneTarget;
    frames(1);
    engine::SceneObject* expected = c.followsObjective ? &objective(0, 0) : &sceneTarget;
    EXPECT_EQ(arrow.target.get(), expected);
    const vec3 to = glm::normalize(expected->position() - arrow.object().position());
    EXPECT_GT(glm::dot(arrow.object().forward(), to), 0.999f);
  }
}

// Inside the objective the arrow turns to the nearest active trigger (the next
// ring, then the landing zone); in the gap before the next ring shows it holds
// its heading instead of swinging to the objective's own place.
TEST_F(ArrowLookAtTest, TheGuideArrowTurnsToTheObjectivesNearestTriggerAndHoldsBetweenRings) {
  auto& car = vehicle(Kind::car, "Car");
  level(2, {&car});
  start(0);
  launch::keys::Mode.set(0);
  auto& arrow = world.create("Arrow").add<vont::Vont_ArrowLookAt>();
  engine::SceneObject& course = objective(0, 0);
  course.setPosition(vec3(0, 0, -50));
  auto& ring = zone("Ring", vec3(30, 0, 0), vec3(4), "Rings", &course);
  auto& landing = zone("Landing", vec3(0, 0, 80), vec3(10), "Untagged", &course);
  landing.setActive(false);
  const auto pointsAt = [&](const engine::SceneObject& o) {
    const vec3 to = glm::normalize(o.position() - arrow.object().position());
    return glm::dot(arrow.object().forward(), to) > 0.999f;
  };
  frames(1);
  EXPECT_TRUE(pointsAt(ring)) << "the ring, not the objective's place";
  ring.setActive(false);
  frames(1);
  EXPECT_TRUE(pointsAt(ring)) << "no trigger shows: the heading holds";
  landing.setActive(true);
  frames(1);
  EXPECT_TRUE(pointsAt(landing));
}

}  // namespace
}  // namespace vont_test
