// The Orvex robot's gun and shooting mode: the shot beat of held fire, the
// stream stopping on release, the mode's toggle, the robot leaving the player
// while aiming, and the body turning with the rig.

#include <vector>

#include "tests/game/orvex/robot_fixture.hpp"

namespace orvex_test {
namespace {

TEST_F(OrvexRobotTest, HeldFireSoundsAndShakesAtNoughtPointFourAndPointEightSeconds) {
  frames(50);  // a second into the level
  press("FireBullets");
  std::vector<double> beats;
  float last = controller->nextFireTimeSound;
  double start = -1;
  engine::AudioSource& shot = *gun->get<engine::AudioSource>();
  for (int i = 0; i < 50; ++i) {
    frames(1);
    if (start < 0 && controller->groundShooting) start = world.time.time;
    if (controller->nextFireTimeSound != last) {
      EXPECT_TRUE(shot.isPlaying());
      beats.push_back(world.time.time - start);
      last = controller->nextFireTimeSound;
      EXPECT_FLOAT_EQ(shake->shakeAmount, 0.01f);
    }
  }
  // The beat comes on the first frame past each 0.4 s: up to a frame late each time.
  ASSERT_EQ(beats.size(), 3u);
  EXPECT_NEAR(beats[0], 0.0, 1e-6);
  EXPECT_NEAR(beats[1], 0.4, 0.025);
  EXPECT_NEAR(beats[2], 0.8, 0.045);
}

TEST_F(OrvexRobotTest, ReleasingFireStopsTheStreamAtOnceAndRecentresItsChild) {
  press("FireBullets");
  frames(1);
  EXPECT_TRUE(controller->groundShooting);
  EXPECT_TRUE(bullets->isPlaying());
  EXPECT_TRUE(animator->getBool("Shoot"));
  gun->child(0)->setLocalPosition(vec3(0.3f, 0, 2));
  release("FireBullets");
  frames(1);
  EXPECT_FALSE(controller->groundShooting);
  EXPECT_FALSE(bullets->isPlaying());
  EXPECT_FALSE(animator->getBool("Shoot"));
  EXPECT_EQ(gun->child(0)->localPosition(), vec3(0));
}

TEST_F(OrvexRobotTest, ShootingModeSwapsTheCameraAndShowsTheAimingControls) {
  toggleShootingMode();
  EXPECT_TRUE(controller->shootingMode);
  EXPECT_FALSE(userControl->horizontalInput);
  EXPECT_FALSE(userControl->verticalInput) << "the walking keys aim; the robot stands";
  EXPECT_FALSE(follow->enabled());
  EXPECT_TRUE(look->enabled());
  EXPECT_NEAR(glm::distance(rig->position(), aimPoint->position()), 0, 1e-3);
  EXPECT_TRUE(animator->getBool("Aim"));
  EXPECT_TRUE(touchPanel->activeSelf());
  EXPECT_TRUE(crossHair->activeSelf());
  EXPECT_TRUE(fireButton->activeSelf());
  EXPECT_TRUE(gunMesh->activeSelf());
  EXPECT_EQ(modeButton->get<engine::Image>()->overrideSprite, engine::Picture("orvex/ui/aim_on.png"));

  crossHair->get<engine::UiRect>()->position = engine::vec2(30, 40);
  dummy->setLocalEulerAngles(vec3(20, 0, 0));
  toggleShootingMode();
  EXPECT_FALSE(controller->shootingMode);
  EXPECT_TRUE(userControl->horizontalInput);
  EXPECT_TRUE(userControl->verticalInput);
  EXPECT_TRUE(follow->enabled());
  EXPECT_FALSE(look->enabled());
  EXPECT_FALSE(animator->getBool("Aim"));
  EXPECT_FALSE(touchPanel->activeSelf());
  EXPECT_FALSE(crossHair->activeSelf());
  EXPECT_FALSE(fireButton->activeSelf());
  EXPECT_FALSE(gunMesh->activeSelf());
  EXPECT_TRUE(modeButton->get<engine::Image>()->overrideSprite.empty());
  EXPECT_EQ(crossHair->get<engine::UiRect>()->position, engine::vec2(0));
  EXPECT_EQ(dummy->localEulerAngles(), vec3(0));
}

TEST_F(OrvexRobotTest, LeavingShootingModeReleasesAHeldFire) {
  toggleShootingMode();
  press("FireBullets");
  frames(1);
  ASSERT_TRUE(controller->groundShooting);
  controller->GroundShootingMode();
  frames(1);
  EXPECT_FALSE(engine::VirtualInput::get().held("FireBullets"));
  EXPECT_FALSE(controller->groundShooting);
}

TEST_F(OrvexRobotTest, ARobotLeftWhileAimingEndsItsShootingMode) {
  toggleShootingMode();
  press("FireBullets");
  frames(70);  // past the look controller's first second: it holds the pointer
  ASSERT_EQ(engine::Cursor::lockState(), engine::CursorLock::locked);

  // The next objective's vehicle takes over: the manager has switched the rig's
  // cameras off and deactivates the robot.
  follow->setEnabled(false);
  robot->setActive(false);
  frames(1);
  EXPECT_FALSE(controller->shootingMode);
  EXPECT_FALSE(look->enabled());
  EXPECT_EQ(engine::Cursor::lockState(), engine::CursorLock::none);
  EXPECT_TRUE(engine::Cursor::visible());
  EXPECT_FALSE(crossHair->activeSelf());
  EXPECT_FALSE(fireButton->activeSelf());
  EXPECT_FALSE(touchPanel->activeSelf());
  EXPECT_FALSE(engine::VirtualInput::get().held("FireBullets"));
  EXPECT_FALSE(controller->groundShooting);
  EXPECT_FALSE(follow->enabled()) << "the manager picks the next camera";

  // Back as the player later: walking, and one press aims again.
  robot->setActive(true);
  frames(1);
  EXPECT_TRUE(userControl->horizontalInput);
  toggleShootingMode();
  EXPECT_TRUE(controller->shootingMode);
  EXPECT_TRUE(look->enabled());
}

TEST_F(OrvexRobotTest, InShootingModeTheRobotFacesTheRigAndTheUpperBodyTakesItsPitch) {
  toggleShootingMode();
  look->setEnabled(false);  // hold the rig where the test puts it
  rig->setEulerAngles(vec3(15, 40, 0));
  frames(1);
  EXPECT_NEAR(robot->eulerAngles().y, 40, 1e-3);
  EXPECT_NEAR(robot->eulerAngles().x, 0, 1e-3);
  EXPECT_NEAR(dummy->eulerAngles().x, 15, 1e-3);
  EXPECT_NEAR(upperBody->localEulerAngles().x, 5, 1e-3);
  EXPECT_NEAR(upperBody->localEulerAngles().y, 7, 1e-3);
  EXPECT_NEAR(upperBody->localEulerAngles().z, 15, 1e-3);
  EXPECT_NEAR(glm::distance(gun->position(), controller->bulletGunPoint->position()), 0, 1e-4);
}

TEST_F(OrvexRobotTest, AShotsShakeEasesTheRigBackToTheAimPoint) {
  toggleShootingMode();
  look->setEnabled(false);
  rig->setPosition(aimPoint->position() + vec3(0.05f, 0.05f, 0));
  frames(10);
  EXPECT_LT(glm::distance(rig->position(), aimPoint->position()), 0.01f);
}

}  // namespace
}  // namespace orvex_test
