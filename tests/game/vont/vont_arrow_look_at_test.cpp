// The guide arrow points at the objective in progress while "Mode" is 0.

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

}  // namespace
}  // namespace vont_test
