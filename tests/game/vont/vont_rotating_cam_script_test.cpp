// The establishing shot: its camera is on from the first frame for six seconds and
// keeps the opening view's point in sight.

#include "game/vont/vont_rotating_cam_script.hpp"
#include "tests/game/vont/vont_scene.hpp"

namespace vont_test {
namespace {

class RotatingCamScriptTest : public VontScene {
 protected:
  SceneObject& view = world.create("Opening");
  SceneObject& shot = world.create("Establishing Camera");
  vont::Vont_RotatingCamScript& script = view.add<vont::Vont_RotatingCamScript>();

  RotatingCamScriptTest() {
    view.setPosition(vec3(0, 0, 10));
    shot.setPosition(vec3(0, 5, 0));
    shot.setActive(false);
    script.rotatingCamera = &shot;
  }
};

TEST_F(RotatingCamScriptTest, TheCameraIsOnFromTheFirstFrameUntilSixSecondsLater) {
  frames(1);
  EXPECT_TRUE(shot.activeSelf());
  EXPECT_EQ(script.target.get(), &view);
  seconds(5.9);
  EXPECT_TRUE(shot.activeSelf());
  seconds(0.2);
  EXPECT_FALSE(shot.activeSelf());
}

TEST_F(RotatingCamScriptTest, ItLooksAtTheOpeningPointTurnedByFortyDegreesASecondOfFrameTime) {
  frames(3);
  const vec3 toView = glm::normalize(view.position() - shot.position());
  // Looking at the point, then turned about its own up axis by -40 x 0.02 degrees.
  EXPECT_NEAR(angleBetween(shot.forward(), toView), 0.8f, 0.01f);
  EXPECT_LT(signedAngle(toView, shot.forward(), shot.up()), 0);
}

}  // namespace
}  // namespace vont_test
