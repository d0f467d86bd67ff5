// Kelda's robot controller: the missile's and the shot sound's beats with the
// camera jolts that come with them, the shooting mode's shoulder camera and
// mouse look, the fire buttons it releases on leaving, and the shooting level.

#include <cmath>
#include <memory>
#include <ostream>

#include "engine/audio/audio_source.hpp"
#include "engine/input/on_screen_button.hpp"
#include "game/common/look/shake_object.hpp"
#include "game/common/look/smooth_mouse_look.hpp"
#include "game/kelda/player/kelda_player_controller.hpp"
#include "game/launch/catalogue.hpp"
#include "kits/camera/smooth_follow.hpp"
#include "kits/character/third_person_user_control.hpp"
#include "tests/game/kelda/combat_scene.hpp"

namespace kelda_test {
namespace {

using kelda::Kelda_PlayerController;

// 400 samples at 8000 a second last 0.05 s, far less than the 0.4 s between shots. The source
// therefore falls silent between two beats, and a test can count the starts.
engine::SoundClipRef shortClip() {
  auto c = std::make_shared<engine::SoundClip>();
  c->sampleRate = 8000;
  c->samples.assign(400, 100);  // 0.05 s
  return c;
}

class ControllerTest : public KeldaScene {
 protected:
  // The robot, camera, weapons and buttons are built in code and wired to the controller before a
  // frame runs. The members below are initialised first and in their own order, since the pivot
  // and the gun need the robot and the shot sound needs the gun.
  ControllerTest() {
    // ShootingStatus is a stored key and can carry a value over from an earlier test, so it starts
    // from 0.
    launch::keys::ShootingStatus.set(0);
    robot.tag = "CharPlayer";
    // The controller() helper also adds the layers Base and Aiming, both with weight 0; Aiming is
    // layer 1, whose weight the shooting mode raises.
    robot.add<engine::Animator>().controller = controller({"Shoot", "Aim"}, {}, {"Dead"});
    robot.add<engine::AudioSource>().playOnAwake = false;
    robot.add<kits::ThirdPersonUserControl>();
    pc.dummyUperRotation = &pivot;
    pivot.setLocalPosition(vec3(0, 1.5f, 0));
    // The order counts: NormalPoint becomes the pivot's child 0 and ShoulderPoint its child 1, and
    // the controller is expected to find its two camera points there.
    world.create("NormalPoint", &pivot).setLocalPosition(vec3(0, 1, -4));
    world.create("ShoulderPoint", &pivot).setLocalPosition(vec3(0.5f, 0.3f, -1));

    // The camera is inactive while it is put together, so the mouse look is already disabled when
    // the object comes alive.
    camera.setActive(false);
    camera.add<kits::SmoothFollow>();
    camera.add<kelda::Kelda_SmoothMouseLook>().setEnabled(false);
    camera.add<kelda::Kelda_ShakeObject>();
    camera.setActive(true);
    pc.mainCam = &camera;

    shotSound.clip = shortClip();
    shotSound.playOnAwake = false;
    // The stream and the muzzle do not play on their own, so a test that finds them playing knows
    // the controller started them.
    pc.bullets = &gun.add<engine::ParticleEffect>();
    pc.bullets->playOnAwake = false;
    pc.muzzle = &world.create("Muzzle", &robot).add<engine::ParticleEffect>();
    pc.muzzle->playOnAwake = false;
    pc.missile = makeTemplate("Missile");
    pc.bulletSpawnPoint = &world.create("Launcher", &robot);
    pc.bulletSpawnPoint->setLocalPosition(vec3(0, 1.5f, 1));

    // Makes an inactive child of the canvas, so an element found active later was shown by the
    // controller.
    auto hidden = [&](const char* name) {
      auto& o = world.create(name, &canvas);
      o.setActive(false);
      return &o;
    };
    pc.gunMesh = hidden("Gun");
    pc.crossHair = hidden("CrossHair");
    pc.fireButton = hidden("Fire");
    pc.fireButton->add<engine::OnScreenButton>().button = "FireBullets";
    pc.missileButton = hidden("MissileButton");
    pc.missileButton->add<engine::OnScreenButton>().button = "FireMissile";
    pc.handSwipeImg = hidden("SwipeHint");
    pc.shootingModeBtn = hidden("ShootingModeButton");
    // On level 2 with nothing stored the shooting mode button stays hidden.
    manager().levelno = 2;
  }

  common::ShakeObject& shake() { return *camera.get<kelda::Kelda_ShakeObject>(); }
  // Press and release both come before the frame, so the controller has to act on the button's
  // press edge and not on its being held.
  void tapMissile() {
    engine::VirtualInput::get().press("FireMissile");
    engine::VirtualInput::get().release("FireMissile");
    frames(1);
  }

  SceneObject& robot = world.create("Robot");
  Kelda_PlayerController& pc = robot.add<Kelda_PlayerController>();
  SceneObject& pivot = world.create("UpperPivot", &robot);
  SceneObject& camera = world.create("MainCamera");
  SceneObject& gun = world.create("GunStream", &robot);
  engine::AudioSource& shotSound = gun.add<engine::AudioSource>();
  SceneObject& canvas = world.create("Canvas");
};

TEST_F(ControllerTest, ASecondMissileWithinFourSecondsIsIgnoredAndEachMissileJoltsTheCamera) {
  // The wait is 4 s: a gap of 3 s or 1 s drops the second tap, and 4.1 s lets it through.
  struct Case {
    double gap;
    int fired;
  } cases[] = {{3.0, 1}, {4.1, 2}, {1.0, 1}};
  frames(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.gap << " s apart");
    seconds(5);  // past any wait
    // Missiles from earlier cases stay in the world, so a case counts the increase.
    const size_t before = named("Missile").size();
    tapMissile();
    EXPECT_NEAR(shake().shakeAmount, 0.05f, 1e-6);
    // The jolt starts at 0.2 s, and up to two frames may already have run off it, which leaves
    // more than 0.16 s.
    EXPECT_GT(shake().shakeTimer, 0.2f - 2 * kDt);
    seconds(c.gap);
    tapMissile();
    EXPECT_EQ(static_cast<int>(named("Missile").size() - before), c.fired);
  }
  // The template has no body or mover, so the last missile still lies where it was launched.
  EXPECT_NEAR(glm::length(named("Missile").back()->position() - pc.bulletSpawnPoint->position()), 0, 1e-4);
}

TEST_F(ControllerTest, HoldingFireSoundsAndJoltsEveryPointFourSecondsAndReleasingStopsTheStreamAtOnce) {
  seconds(1);
  auto& in = engine::VirtualInput::get();
  in.press("FireBullets");
  int sounds = 0, jolts = 0;
  bool wasPlaying = false;
  float lastTimer = shake().shakeTimer;
  // 100 frames of 0.02 s cover the beats at 0, 0.4, 0.8, 1.2 and 1.6 s, which makes five; the next
  // would fall at 2.0 s.
  for (int f = 0; f < 100; ++f) {  // 2 s
    frames(1);
    EXPECT_TRUE(pc.bullets->isPlaying());
    EXPECT_TRUE(pc.muzzle->isPlaying());
    const bool playing = shotSound.isPlaying();
    // Counts changes from silent to playing, so a clip heard over several frames is one sound.
    sounds += playing && !wasPlaying;
    wasPlaying = playing;
    // The timer runs down between jolts, so a rise marks a new one.
    if (shake().shakeTimer > lastTimer) {
      ++jolts;
      EXPECT_NEAR(shake().shakeAmount, 0.025f, 1e-6);
      EXPECT_LE(shake().shakeTimer, 0.1f);
    }
    lastTimer = shake().shakeTimer;
  }
  EXPECT_EQ(sounds, 5);
  EXPECT_EQ(jolts, 5);
  EXPECT_TRUE(robot.get<engine::Animator>()->getBool("Shoot"));
  in.release("FireBullets");
  frames(1);
  EXPECT_FALSE(pc.groundShooting);
  EXPECT_FALSE(pc.bullets->isPlaying());
  EXPECT_FALSE(pc.muzzle->isPlaying());
  EXPECT_FALSE(robot.get<engine::Animator>()->getBool("Shoot"));
}

TEST_F(ControllerTest, ShootingModeAimsFromTheShoulderWithTheMouseLookAndLeavingGivesTheFollowCameraBack) {
  // The controller picks up its camera points from the pivot in its first frame, so entering the
  // mode has to wait for it.
  frames(1);
  ASSERT_EQ(pc.normalCam.get(), pivot.child(0));
  ASSERT_EQ(pc.shoulderCam.get(), pivot.child(1));
  // The same call enters and leaves the mode; it is made again further down to leave.
  pc.ActivateShootingMode();
  EXPECT_TRUE(pc.shootingMode);
  EXPECT_NEAR(glm::length(camera.position() - pc.shoulderCam->position()), 0, 1e-4);
  EXPECT_TRUE(camera.get<kelda::Kelda_SmoothMouseLook>()->enabled());
  EXPECT_FALSE(camera.get<kits::SmoothFollow>()->enabled());
  EXPECT_FALSE(pc.tpu->horizontalInput);
  for (SceneObject* shown : {pc.gunMesh.get(), pc.crossHair.get(), pc.fireButton.get(), pc.missileButton.get(),
                             pc.handSwipeImg.get()})
    EXPECT_TRUE(shown->activeSelf()) << shown->name;
  EXPECT_EQ(robot.get<engine::Animator>()->getLayerWeight(1), 1);

  // The camera aims: the robot takes its heading, the pivot its pitch, and a
  // jolt settles back onto the shoulder point.
  camera.get<kelda::Kelda_SmoothMouseLook>()->setEnabled(false);
  camera.setEulerAngles(vec3(20, 35, 0));
  // Lifting the camera 0.4 m off the shoulder point stands in for a jolt.
  camera.setPosition(camera.position() + vec3(0, 0.4f, 0));
  seconds(1);
  EXPECT_NEAR(robot.eulerAngles().y, 35, 0.01f);
  EXPECT_NEAR(pivot.eulerAngles().x, 20, 0.01f);
  EXPECT_LT(glm::length(camera.position() - pc.shoulderCam->position()), 0.01f);
  // That makes 4.1 s since the mode was entered, by which time the swipe hint has hidden itself.
  seconds(3.1);
  EXPECT_FALSE(pc.handSwipeImg->activeSelf());

  pc.ActivateShootingMode();
  EXPECT_FALSE(pc.shootingMode);
  EXPECT_TRUE(camera.get<kits::SmoothFollow>()->enabled());
  EXPECT_FALSE(camera.get<kelda::Kelda_SmoothMouseLook>()->enabled());
  EXPECT_TRUE(pc.tpu->horizontalInput);
  for (SceneObject* hidden : {pc.gunMesh.get(), pc.crossHair.get(), pc.fireButton.get(), pc.missileButton.get()})
    EXPECT_FALSE(hidden->activeSelf()) << hidden->name;
  // The 20 degrees of pitch must not stay on the pivot once the follow camera is back.
  EXPECT_EQ(pivot.localEulerAngles(), vec3(0));
}

// In shooting mode the walking keys aim, as in Vont: A D turn the robot and
// W S tilt the aim (W up), building up to 110 and 50 degrees a second while
// held (a second held is worth 0.68 s of that), and the robot stands; out of
// it W walks again.
TEST_F(ControllerTest, InShootingModeTheWalkingKeysTurnAndTiltTheAimAndTheRobotStands) {
  // Taken from the ramp itself, so the expected angles follow its shape: at 0.68 s they are 110 *
  // 0.68 = 74.8 degrees of turn and 50 * 0.68 = 34 of tilt.
  const float second = common::KeyTurnRamp::fullRateSeconds(1);
  struct Case {
    const char* keys;
    float horizontal, vertical;
    float turn, tilt;  // degrees after a second held
  } cases[] = {
      {"D", 1, 0, 110 * second, 0},
      {"A", -1, 0, -110 * second, 0},
      {"W: aim up", 0, 1, 0, -50 * second},  // the pivot's pitch: negative looks up
      {"S: aim down", 0, -1, 0, 50 * second},
  };
  frames(1);
  pc.ActivateShootingMode();
  seconds(1.1);  // past the look's ignored first second
  auto& in = engine::VirtualInput::get();
  auto& look = *camera.get<kelda::Kelda_SmoothMouseLook>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    // Levels the aim so that the tilt left by one case does not carry into the next; the half
    // second lets the camera get there.
    look.rotationY = 0;
    seconds(0.5);
    const float heading = robot.eulerAngles().y;
    // Taking the pitch from the forward vector avoids the jump between 0 and 360 in Euler angles.
    // Looking down is positive, as on the pivot.
    const float pitch = glm::degrees(std::asin(-camera.forward().y));
    // The digital source marks the value as coming from keys, which is the input that builds up
    // over time.
    in.setAxis("Horizontal", c.horizontal, engine::AxisSource::digital);
    in.setAxis("Vertical", c.vertical, engine::AxisSource::digital);
    seconds(1);
    EXPECT_EQ(pc.tpu->lastMove(), vec3(0)) << "the robot stands while it aims";
    in.setAxis("Horizontal", 0, engine::AxisSource::digital);
    in.setAxis("Vertical", 0, engine::AxisSource::digital);
    seconds(0.5);  // the camera settles where the keys left the aim
    float turned = robot.eulerAngles().y - heading;
    // Brings the difference into the half turn either side of 0. From 350 to 64.8 degrees gives
    // -285.2, which rounds to one turn and becomes 74.8.
    turned -= 360 * std::round(turned / 360);
    EXPECT_NEAR(turned, c.turn, 2.5f) << "within a frame at the full rate";
    EXPECT_NEAR(glm::degrees(std::asin(-camera.forward().y)) - pitch, c.tilt, 2);
    // Wrapped in the same way, because a pivot tilted 34 degrees up may read as 326.
    EXPECT_NEAR(pivot.eulerAngles().x - 360 * std::round(pivot.eulerAngles().x / 360), pitch + c.tilt, 2);
  }
  pc.ActivateShootingMode();
  in.setAxis("Vertical", 1, engine::AxisSource::digital);
  seconds(0.5);
  EXPECT_GT(glm::length(pc.tpu->lastMove()), 0.5f) << "out of shooting mode W walks";
  in.setAxis("Vertical", 0, engine::AxisSource::digital);
}

TEST_F(ControllerTest, LeavingShootingModeReleasesAHeldFireButtonAndTheStreamStopsOnTheNextFrame) {
  frames(1);
  pc.ActivateShootingMode();
  engine::VirtualInput::get().press("FireBullets");
  frames(1);
  ASSERT_TRUE(pc.groundShooting);
  // Leaving hides the fire button, so the release that would come from it has to be made by the
  // controller. The input is free at once; the stream follows when the next frame reads it.
  pc.ActivateShootingMode();
  EXPECT_FALSE(engine::VirtualInput::get().held("FireBullets"));
  frames(1);
  EXPECT_FALSE(pc.groundShooting);
  EXPECT_FALSE(pc.bullets->isPlaying());
}

TEST_F(ControllerTest, LeavingTheModeSoonHidesTheSwipeHintForGood) {
  frames(1);
  pc.ActivateShootingMode();
  // One second is too early for the hint to have gone by itself, so leaving must hide it.
  seconds(1);
  pc.ActivateShootingMode();
  EXPECT_FALSE(pc.handSwipeImg->activeSelf());
  // The delayed HandSwipe call is cancelled as well, so it cannot act after the mode has ended.
  EXPECT_FALSE(pc.isInvoking("HandSwipe"));
}

// Unlike a second ActivateShootingMode, this call clears the mode and the Aim flag but leaves the
// mouse look on and the cross hair showing.
TEST_F(ControllerTest, DeActiveShootingModeEndsTheAimOnly) {
  frames(1);
  pc.ActivateShootingMode();
  pc.DeActiveShootingMode();
  EXPECT_FALSE(pc.shootingMode);
  EXPECT_FALSE(robot.get<engine::Animator>()->getBool("Aim"));
  EXPECT_TRUE(camera.get<kelda::Kelda_SmoothMouseLook>()->enabled());
  EXPECT_TRUE(pc.crossHair->activeSelf());
  EXPECT_FALSE(pc.shootingFlipFlop);
}

// storedBefore is the saved flag when the check runs, storedAfter the one it must leave behind.
struct LevelCase {
  int levelno;
  int storedBefore;
  bool buttonShows;
  int storedAfter;
};

TEST_F(ControllerTest, TheShootingLevelShowsTheShootingModeButtonFromThenOn) {
  // Level 2 with nothing stored shows no button, level 6 shows it and saves 1, and on level 8 the
  // saved 1 is enough.
  const LevelCase cases[] = {{2, 0, false, 0}, {6, 0, true, 1}, {8, 1, true, 1}};
  for (const LevelCase& c : cases) {
    SCOPED_TRACE(c.levelno);
    launch::keys::ShootingStatus.set(c.storedBefore);
    manager().levelno = c.levelno;
    pc.CheckShootingStatus();
    EXPECT_EQ(pc.shootingModeBtn->activeSelf(), c.buttonShows);
    EXPECT_EQ(launch::keys::ShootingStatus.get(), c.storedAfter);
  }
}

}  // namespace
}  // namespace kelda_test
