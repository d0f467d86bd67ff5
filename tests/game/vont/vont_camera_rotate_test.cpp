// The orbit camera: its set-up, drags, zoom limits and the idle turn that starts
// after `rotateOnOff` seconds of fixed 0.02 steps.

#include <cmath>

#include "game/vont/vont_camera_rotate.hpp"
#include "tests/game/vont/vont_scene.hpp"

namespace vont_test {
namespace {

using vont::Vont_CameraRotate;

// Places an orbit camera 5 units behind a pivot and reads the behaviour's angles, distances and
// idle counters after whole frames. place() positions both objects before it adds the behaviour,
// then runs one frame, which already counts towards the idle time. Input is set before a frame and
// its effect read after it, so a test that reuses the camera for several cases has to reset the
// counters or clear the input itself.
class CameraRotateTest : public VontScene {
 protected:
  SceneObject& cam = world.create("Orbit Camera");
  SceneObject& pivot = world.create("Pivot");
  Vont_CameraRotate* orbit = nullptr;

  void place(bool withTarget) {
    pivot.setPosition(vec3(0, 1, 0));
    cam.setPosition(vec3(0, 1, -5));
    orbit = &cam.add<Vont_CameraRotate>();
    if (withTarget) orbit->targetObject = &pivot;
    frames(1);
  }
  float frameYaw() {
    const float before = orbit->xDeg;
    frames(1);
    return orbit->xDeg - before;
  }
};

TEST_F(CameraRotateTest, WithoutATargetItMakesOneAtTheAverageDistanceAhead) {
  cam.setEulerAngles(vec3(0, 90, 0));
  place(false);
  ASSERT_TRUE(orbit->targetObject);
  EXPECT_EQ(orbit->targetObject->name, "Cam Target");
  // The camera stands at (0, 1, -5) and a yaw of 90 degrees makes it look along +x, so 5 units
  // ahead is (5, 1, -5).
  EXPECT_NEAR(glm::length(orbit->targetObject->position() - vec3(5, 1, -5)), 0, 1e-4);
  EXPECT_EQ(orbit->currentDistance, 5);
  EXPECT_EQ(orbit->desiredDistance, 5);
  // Re-activation keeps the target it made.
  SceneObject* made = orbit->targetObject.get();
  cam.setActive(false);
  cam.setActive(true);
  EXPECT_EQ(orbit->targetObject.get(), made);
}

TEST_F(CameraRotateTest, LeftUntouchedItStartsTurningAfterAboutFiftyFramesAndSpeedsUpToAFifthOfADegree) {
  place(true);
  // Frame 1 already counted one idle step.
  for (int f = 2; f <= 50; ++f) ASSERT_EQ(frameYaw(), 0) << "frame " << f;
  // Frame 51 is left unchecked, so the turn may begin there or on frame 52.
  frames(1);
  EXPECT_GT(frameYaw(), 0);
  float last = 0;
  for (int f = 0; f < 2000; ++f) last = frameYaw();
  EXPECT_NEAR(last, 200 * 0.001f, 1e-4);
  EXPECT_EQ(orbit->idleSmooth, 1);
}

TEST_F(CameraRotateTest, IdleTurningDependsOnRotateOnOff) {
  struct Case {
    float rotateOnOff;
    int idleFrames;
    bool turns;
  } cases[] = {{1, 45, false}, {1, 60, true}, {2, 95, false}, {2, 110, true}, {0, 500, false}, {-1, 500, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "rotateOnOff " << c.rotateOnOff << ", " << c.idleFrames << " frames");
    // The camera is built for the first case only; later cases reuse it, which is why the timer,
    // the smoothing and the angle are zeroed by hand. At 0.02 s a frame, a rotateOnOff of 2 needs
    // about 100 frames, so 95 stay still and 110 turn.
    if (!orbit) place(true);
    orbit->rotateOnOff = c.rotateOnOff;
    orbit->idleTimer = orbit->idleSmooth = 0;
    orbit->xDeg = 0;
    frames(c.idleFrames);
    EXPECT_EQ(orbit->xDeg != 0, c.turns);
  }
}

TEST_F(CameraRotateTest, ADragTurnsItAndResetsTheIdleCount) {
  place(true);
  // Sixty frames take it past the start of the idle turn, so there is a count for the drag to
  // reset.
  frames(60);
  ASSERT_GT(orbit->idleSmooth, 0);
  auto& in = VirtualInput::get();
  in.press("Mouse0");
  in.setDeltaAxis("Mouse X", 1);
  in.setDeltaAxis("Mouse Y", -25);  // 100 degrees up
  const float x0 = orbit->xDeg;
  frames(1);
  EXPECT_NEAR(orbit->xDeg - x0, 200 * 0.02f, 1e-3);
  EXPECT_EQ(orbit->yDeg, 80);  // clamped to yMaxLimit
  EXPECT_EQ(orbit->idleTimer, 0);
  EXPECT_EQ(orbit->idleSmooth, 0);
}

TEST_F(CameraRotateTest, ZoomStaysWithinTheDistanceLimitsAndTheCameraKeepsItsDistance) {
  struct Case {
    const char* how;
    float wheel;
    float mouseY;
    float expected;
  } cases[] = {
      {"wheel in", 100, 0, 0.6f},
      {"wheel out", -100, 0, 20},
      {"middle drag with Alt and Control, out", 0, -100, 20},
      {"middle drag with Alt and Control, in", 0, 100, 0.6f},
  };
  place(true);
  auto& in = VirtualInput::get();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    if (c.mouseY != 0) {
      in.press("Mouse2");
      in.press("LeftAlt");
      in.press("LeftControl");
    }
    in.setDeltaAxis("Mouse ScrollWheel", c.wheel);
    in.setDeltaAxis("Mouse Y", c.mouseY);
    frames(1);
    EXPECT_FLOAT_EQ(orbit->desiredDistance, c.expected);
    // Releases the keys and axes so that the zoom ends here. The desired distance jumps at once,
    // while the camera eases towards it over the next 300 frames; the idle turn may begin
    // meanwhile but leaves the distance alone.
    in.clear();
    frames(300);
    EXPECT_NEAR(glm::length(cam.position() - pivot.position()), c.expected, 0.01f);
  }
}

TEST_F(CameraRotateTest, ClampAngleFoldsOneTurnBeforeClamping) {
  struct Case {
    float angle, expected;
  } cases[] = {{-370, -10}, {370, 10}, {-10, -10}, {100, 80}, {-100, -80}, {-730, -80}};
  // Only one turn is folded: -370 becomes -10, but -730 becomes -370 and is then clamped to -80.
  for (const Case& c : cases) EXPECT_FLOAT_EQ(Vont_CameraRotate::ClampAngle(c.angle, -80, 80), c.expected) << c.angle;
}

}  // namespace
}  // namespace vont_test
