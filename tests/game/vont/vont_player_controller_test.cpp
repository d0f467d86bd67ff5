// The robot's shooting mode and weapons in a mission scene: the missile's and the
// shot sound's cool-downs (2 x rate), the swipe clamps, the shoulder camera and
// the per-level buttons.

#include <cmath>
#include <memory>
#include <ostream>

#include "engine/anim/animator.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/input/on_screen_button.hpp"
#include "engine/ui/image.hpp"
#include "game/vont/vont_player_controller.hpp"
#include "kits/camera/smooth_follow.hpp"
#include "kits/character/third_person_user_control.hpp"
#include "tests/game/vont/vont_mission_scene.hpp"

namespace vont_test {
namespace {

using engine::SceneObject;
using engine::vec3;

// The robot's controller: the bools "Shoot" and "Aim", a base layer and an aiming layer.
engine::AnimControllerRef robotAnimation() {
  // Each layer has a single state without a clip, which is enough to test bools and layer weights.
  // The order counts: "Aiming" is index 1, the layer whose weight the shooting-mode test reads,
  // and it starts at 0 so that a weight of 1 has to come from entering the mode.
  auto c = std::make_shared<engine::AnimController>();
  c->parameters = {{"Shoot", engine::AnimParameter::Type::boolean, 0},
                   {"Aim", engine::AnimParameter::Type::boolean, 0},
                   {"Dead", engine::AnimParameter::Type::trigger, 0}};
  for (const char* name : {"Base", "Aiming"}) {
    engine::AnimLayerInfo layer;
    layer.name = name;
    layer.weight = 0;
    layer.states.push_back({"Idle", nullptr, 1});
    c->layers.push_back(layer);
  }
  return c;
}

// The clip is much shorter than the 0.4 s or so between shots, so the source falls silent in
// between and each shot can be counted as a new start.
engine::SoundClipRef shortClip() {
  auto c = std::make_shared<engine::SoundClip>();
  c->sampleRate = 8000;
  c->samples.assign(400, 100);  // 0.05 s
  return c;
}

// Equips the fixture's robot with camera, weapons and buttons, all before play() starts a level.
// The members are initialised in the order they are declared, so the robot must stay ahead of the
// references into it, and the gun ahead of its audio source.
class PlayerControllerTest : public VontMissionScene {
 protected:
  SceneObject& robot = solid(Kind::robot, "Robot", vec3(0), "CharPlayer");
  // The fixture's robot carries its controller and animator already.
  vont::Vont_PlayerController& pc = *robot.get<vont::Vont_PlayerController>();
  engine::Animator& animator = *robot.get<engine::Animator>();
  SceneObject& camera = world.create("RobotCamera");
  SceneObject& gun = world.create("GunStream");
  engine::AudioSource& shotSound = gun.add<engine::AudioSource>();
  SceneObject& canvas = world.create("RobotCanvas");

  PlayerControllerTest() {
    animator.controller = robotAnimation();
    robot.add<engine::AudioSource>().playOnAwake = false;
    // The shoulder point is added after the normal camera point and so becomes child 1, the one
    // shooting mode is expected to use for the camera.
    SceneObject& pivot = *pc.dummyUperRotation;  // child 0 the normal camera point
    world.create("ShoulderPoint", &pivot).setLocalPosition(vec3(0.5f, 1.8f, -1));
    pc.playerUperBody = &world.create("Spine", &robot);
    pc.playerUperArm = &world.create("Arm", &robot);
    pc.uperArmRotation = vec3(5, 10, 15);

    camera.add<kits::SmoothFollow>();
    pc.mainCam = &camera;

    gun.setParent(&robot);
    shotSound.clip = shortClip();
    shotSound.playOnAwake = false;
    pc.bullets = &gun.add<engine::ParticleEffect>();
    pc.bullets->playOnAwake = false;
    pc.muzzle = &world.create("Muzzle", &robot).add<engine::ParticleEffect>();
    pc.muzzle->playOnAwake = false;

    // The prototype is a bare object with no body, so a fired missile stays where it appears and
    // its place can be compared with the launcher's. Its name is what missiles() counts by.
    auto prototype = std::make_shared<engine::Prototype>();
    prototype->path = "templates/missile.json";
    prototype->root = std::make_unique<SceneObject>("Missile");
    pc.missile.prototype = prototype;
    pc.bulletSpawnPoint = &world.create("Launcher", &robot);
    pc.bulletSpawnPoint->setLocalPosition(vec3(0, 1.5f, 1));

    // These parts start inactive, so a later check that one is shown proves that the controller
    // switched it on.
    auto hidden = [&](const char* name) {
      auto& o = world.create(name, &canvas);
      o.setActive(false);
      return &o;
    };
    pc.gunMesh = hidden("Gun");
    pc.crossHair = hidden("CrossHair");
    pc.fireButton = hidden("Fire");
    // The button string has to match the virtual button the tests press, since the controller's
    // release of a held fire button is checked under that name.
    pc.fireButton->add<engine::OnScreenButton>().button = "FireBullets";
    pc.missileButton = hidden("Missile");
    pc.missileButton->add<engine::OnScreenButton>().button = "FireMissile";
    pc.shootingModeBtn = hidden("ShootingModeButton");
    pc.touchPannal = &world.create("SwipeArea", &canvas);
    // Here the image is disabled rather than the object deactivated, because shooting mode is
    // checked by whether this component is enabled.
    pc.touchPannal->add<engine::Image>().setEnabled(false);
  }

  // Eight mission levels played on foot; plays level `index` until the robot stands.
  void play(int index) {
    // Eight levels make the indices 0 to 7 valid, as the per-level button cases go up to 7.
    for (int i = 0; i < 8; ++i) level(1, {&robot});
    start(index);
    seconds(0.6);
    ASSERT_TRUE(robot.activeSelf());
  }
  // Fired missiles stay in the scene, so this is a running total; a test with several cases
  // compares it before and after.
  int missiles() const {
    int n = 0;
    for (auto& root : world.roots()) n += root->name == "Missile";
    return n;
  }
  // Press and release both happen before the frame runs, so the controller gets a single press
  // that is not held into later frames.
  void tapMissile() {
    engine::VirtualInput::get().press("FireMissile");
    engine::VirtualInput::get().release("FireMissile");
    frames(1);
  }
};

TEST_F(PlayerControllerTest, MissilesFollowTheRateRuleOfTwiceTheMissileRate) {
  struct Case {
    double gap;
    int fired;
  } cases[] = {{3.0, 1}, {4.1, 2}, {1.0, 1}, {5.0, 2}};
  play(0);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.gap << " s apart");
    seconds(5);  // well past any cool-down
    const int before = missiles();
    tapMissile();
    // The gaps lie on both sides of a 4 s cool-down, twice a rate of 2 s: 3.0 s is too soon for a
    // second missile and 4.1 s is enough. The 5 s before each case make sure its first tap fires.
    seconds(c.gap);
    tapMissile();
    EXPECT_EQ(missiles() - before, c.fired);
  }
  SceneObject* last = nullptr;
  for (auto& root : world.roots())
    if (root->name == "Missile") last = root.get();
  ASSERT_TRUE(last);
  EXPECT_NEAR(glm::length(last->position() - pc.bulletSpawnPoint->position()), 0, 1e-4);
}

TEST_F(PlayerControllerTest, TheFirstMissileNeedsTheClockPastOneMissileRate) {
  play(0);
  // The check depends on the clock still being below 2 s when the first tap comes. That tap is
  // refused, and one at about 2.1 s fires, so the first missile waits for one rate and not for the
  // two that separate later ones.
  ASSERT_LT(world.time.time, 2.0);
  tapMissile();
  EXPECT_EQ(missiles(), 0);
  seconds(2.0 - world.time.time + 0.1);
  tapMissile();
  EXPECT_EQ(missiles(), 1);
}

TEST_F(PlayerControllerTest, HoldingFirePlaysTheStreamThroughoutAndTheShotSoundAboutEveryPointFourSeconds) {
  play(0);
  seconds(1);
  auto& in = engine::VirtualInput::get();
  in.press("FireBullets");
  int sounds = 0;
  bool wasPlaying = false;
  for (int f = 0; f < 100; ++f) {  // 2 s
    frames(1);
    EXPECT_TRUE(pc.bullets->isPlaying());
    EXPECT_TRUE(pc.muzzle->isPlaying());
    const bool playing = shotSound.isPlaying();
    // Counts the frames on which the sound goes from silent to playing. Two seconds at about 0.4 s
    // a shot give 5 starts, and the bounds leave room for one either way.
    sounds += playing && !wasPlaying;
    wasPlaying = playing;
  }
  EXPECT_TRUE(pc.groundShooting);
  EXPECT_TRUE(animator.getBool("Shoot"));
  EXPECT_GE(sounds, 4);
  EXPECT_LE(sounds, 6);
  in.release("FireBullets");
  frames(1);
  EXPECT_FALSE(pc.groundShooting);
  EXPECT_FALSE(pc.bullets->isPlaying());
  EXPECT_FALSE(pc.muzzle->isPlaying());
  EXPECT_FALSE(animator.getBool("Shoot"));
}

TEST_F(PlayerControllerTest, ShootingModePutsTheCameraOnTheShoulderAndLeavingItGivesItBack) {
  play(0);
  // A heading other than zero shows that orbitX is taken from the robot on entering, so that
  // aiming carries on from where it faces.
  robot.setEulerAngles(vec3(0, 30, 0));
  manager->GroundShootingMode();
  EXPECT_TRUE(pc.shootingMode);
  EXPECT_FALSE(pc.shootingFlipFlop);
  EXPECT_EQ(camera.parent(), pc.shoulderCam.get());
  EXPECT_EQ(pc.shoulderCam.get(), pc.dummyUperRotation->child(1));
  EXPECT_EQ(camera.localPosition(), vec3(0));
  EXPECT_FALSE(camera.get<kits::SmoothFollow>()->enabled());
  EXPECT_FALSE(pc.tpu->horizontalInput);
  EXPECT_NEAR(pc.orbitX, 30, 1e-3);
  EXPECT_TRUE(pc.touchPannal->get<engine::Image>()->enabled());
  EXPECT_TRUE(pc.gunMesh->activeSelf());
  EXPECT_TRUE(pc.crossHair->activeSelf());
  EXPECT_EQ(animator.getLayerWeight(1), 1);
  EXPECT_TRUE(animator.getBool("Aim"));

  // A jolt of the camera settles back onto the shoulder point.
  camera.setLocalPosition(vec3(0, 0, -0.5f));
  // Sets how fast the camera returns: an offset of 0.5 has to shrink below 0.01 within the second
  // that follows.
  pc.camShakeBackSpeed = 10;
  seconds(1);
  EXPECT_LT(glm::length(camera.localPosition()), 0.01f);

  // Leaving while fire is held lifts the button without a release edge.
  engine::VirtualInput::get().press("FireBullets");
  frames(1);
  manager->GroundShootingMode();
  EXPECT_FALSE(engine::VirtualInput::get().held("FireBullets"));
  EXPECT_EQ(camera.parent(), nullptr);
  EXPECT_TRUE(camera.get<kits::SmoothFollow>()->enabled());
  EXPECT_TRUE(pc.tpu->horizontalInput);
  EXPECT_FALSE(pc.touchPannal->get<engine::Image>()->enabled());
  EXPECT_FALSE(pc.gunMesh->activeSelf());
  EXPECT_FALSE(pc.fireButton->activeSelf());
  EXPECT_EQ(animator.getLayerWeight(1), 0);
  // The shooting flag is read after one more frame, once the controller has seen that the button
  // is up.
  frames(1);
  EXPECT_FALSE(pc.groundShooting);
}

TEST_F(PlayerControllerTest, DeActiveShootingModeEndsTheAimOnlyAndTheNextToggleLeaves) {
  play(0);
  manager->GroundShootingMode();
  // Two flags are in play. This call clears shootingMode and the aim, but the camera and the
  // cross-hair stay as they were, so the next toggle still takes the leaving path and sets
  // shootingFlipFlop back to true.
  pc.DeActiveShootingMode();
  EXPECT_FALSE(pc.shootingMode);
  EXPECT_FALSE(animator.getBool("Aim"));
  EXPECT_EQ(camera.parent(), pc.shoulderCam.get());
  EXPECT_TRUE(pc.crossHair->activeSelf());
  manager->GroundShootingMode();
  EXPECT_TRUE(pc.shootingFlipFlop);
  EXPECT_FALSE(pc.crossHair->activeSelf());
  EXPECT_EQ(camera.parent(), nullptr);
}

TEST_F(PlayerControllerTest, SwipesTurnAndTiltWithinTheOrbitLimits) {
  struct Case {
    // A swipe unit is worth 0.02 * 0.2 * 0.02 = 0.00008 degrees with the sign reversed, so -125000
    // tilts by 10. Two million would give 160 degrees and stops at the limits, 80 downwards and
    // -20 upwards.
    float vertical;
    float tilt;
  } cases[] = {{-2e6f, 80}, {2e6f, -20}, {-1.25e5f, 10}};
  play(0);
  manager->GroundShootingMode();
  auto& in = engine::VirtualInput::get();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.vertical);
    pc.orbitY = 0;
    in.setDeltaAxis("VerticalSwipe", c.vertical);
    frames(1);
    in.setDeltaAxis("VerticalSwipe", 0);
    EXPECT_NEAR(pc.orbitY, c.tilt, 1e-2);
    // Both sides are wrapped, because a tilt of -20 may be read back from the rotation as 340.
    EXPECT_NEAR(engine::wrapDegrees(pc.dummyUperRotation->eulerAngles().x), engine::wrapDegrees(c.tilt), 1e-2);
    // The pose after the animation: the spine's roll follows the tilt, the arm its scene pose.
    EXPECT_NEAR(pc.uperBodyRotation.z, engine::wrapDegrees(c.tilt), 1e-2);
    EXPECT_NEAR(engine::angleBetween(pc.playerUperArm->localRotation(), engine::fromEuler(pc.uperArmRotation)), 0, 0.01);
  }
  // A horizontal swipe turns the robot's heading.
  const float heading = pc.orbitX;
  in.setDeltaAxis("HorizontalSwipe", 5e5f);
  frames(1);
  in.setDeltaAxis("HorizontalSwipe", 0);
  // 500000 units come to 40 degrees, this time with the sign kept.
  EXPECT_NEAR(pc.orbitX - heading, 5e5f * 0.02f * 0.2f * 0.02f, 1e-2);
  EXPECT_NEAR(robot.eulerAngles().y, engine::wrapDegrees(pc.orbitX), 1e-2);
}

// The right stick turns at its push at once; the look keys I J K L (0.65 of a
// stick, key-like) start slowly and build up as the walking keys do.
TEST_F(PlayerControllerTest, TheRightStickAndTheLookKeysTurnAndTilt) {
  struct Case {
    const char* what;
    engine::AxisSource source;
    float seconds;  // at the full rate, in the 0.5 s held
  } cases[] = {
      {"right stick", engine::AxisSource::analogue, 0.5f},
      {"L and I held", engine::AxisSource::digital, common::KeyTurnRamp::fullRateSeconds(0.5f)},
  };
  play(0);
  manager->GroundShootingMode();
  auto& in = engine::VirtualInput::get();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const float heading = pc.orbitX;
    pc.orbitY = 0;
    in.setAxis("Joystick Look X", 0.65f, c.source);
    in.setAxis("Joystick Look Y", 0.65f, c.source);
    world.advance(0.5, kFrame);
    in.setAxis("Joystick Look X", 0, c.source);
    in.setAxis("Joystick Look Y", 0, c.source);
    frames(2);
    // The stick counts for the whole half second, the keys for the shorter time that the ramp is
    // worth, so equal pushes give different turns.
    const float expected = 0.65f * vont::Vont_PlayerController::kLookDegreesPerSecond * c.seconds;
    EXPECT_NEAR(pc.orbitX - heading, expected, 1.5f) << "a turn to the right";
    // A push up lowers orbitY, so the larger of the two values is the one that stops at the upper
    // limit.
    EXPECT_NEAR(pc.orbitY, std::max(-expected, pc.minOrbitY), 1.5f) << "tilted up, within the orbit's limit";
    EXPECT_NEAR(robot.eulerAngles().y, engine::wrapDegrees(pc.orbitX), 1e-2);
  }
}

// A second of a key: 0.68 s worth of the full rate (110 degrees a second
// turning, 50 tilting), as the key ramp builds up.
TEST_F(PlayerControllerTest, InShootingModeTheKeysTurnAndTiltRampingUpWhileHeld) {
  const float second = common::KeyTurnRamp::fullRateSeconds(1);
  struct Case {
    const char* keys;
    float horizontal, vertical;
    // With the second worth about 0.68 s, D and A turn by about 75 degrees and S tilts by 34. W
    // would reach -34, but the orbit stops it at -20.
    float turn, tilt;  // degrees after one second
  } cases[] = {
      {"D", 1, 0, 110 * second, 0},
      {"A", -1, 0, -110 * second, 0},
      {"W: aim up", 0, 1, 0, -20},  // stops at the orbit's upper limit
      {"S: aim down", 0, -1, 0, 50 * second},
  };
  play(0);
  manager->GroundShootingMode();
  ASSERT_TRUE(pc.shootingMode);
  auto& in = engine::VirtualInput::get();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    // The tilt is reset because the cases share one robot; the heading is not, so the turn is
    // measured from where the last case left it.
    pc.orbitY = 0;
    const float heading = pc.orbitX;
    const engine::vec3 at = robot.position();
    in.setAxis("Horizontal", c.horizontal, engine::AxisSource::digital);
    in.setAxis("Vertical", c.vertical, engine::AxisSource::digital);
    seconds(1);
    in.setAxis("Horizontal", 0, engine::AxisSource::digital);
    in.setAxis("Vertical", 0, engine::AxisSource::digital);
    EXPECT_NEAR(pc.orbitX - heading, c.turn, 2);
    EXPECT_NEAR(pc.orbitY, c.tilt, 2);
    EXPECT_LT(glm::length(robot.position() - at), 0.05f) << "the robot stands while it aims";
  }
}

// A tap of D turns the robot by what the key ramp gives for its length, at 20
// frames a second as at 144 (the turn runs on the physics steps, so a tap may
// be seen one step longer or shorter).
TEST_F(PlayerControllerTest, AKeyTapTurnsTheRobotTheSameAtEveryFrameRate) {
  const float frameSteps[] = {1.0f / 20, 1.0f / 30, 1.0f / 60, 1.0f / 144};
  const float taps[] = {0.1f, 0.3f, 0.6f};
  play(0);
  manager->GroundShootingMode();
  auto& in = engine::VirtualInput::get();
  const float step = world.time.fixedDeltaTime;
  for (float dt : frameSteps) {
    for (float tap : taps) {
      SCOPED_TRACE(testing::Message() << tap << " s tap at " << 1 / dt << " frames a second");
      const float heading = pc.orbitX;
      in.setAxis("Horizontal", 1, engine::AxisSource::digital);
      const int tapFrames = static_cast<int>(std::lround(tap / dt));  // the tap in whole frames
      world.frames(tapFrames, dt);
      in.setAxis("Horizontal", 0, engine::AxisSource::digital);
      world.advance(0.2, dt);
      using common::KeyTurnRamp;
      // The expectation uses the time really held, not the nominal tap: 0.1 s at 144 frames a
      // second rounds to 14 frames, or about 0.097 s.
      const float held = tapFrames * dt;
      const float expected = pc.keyTurnSpeed * KeyTurnRamp::fullRateSeconds(held);
      // The tolerance is what one more physics step would add at this point of the ramp. It grows
      // with the length of the tap, since a longer hold turns faster.
      const float oneStep =
          pc.keyTurnSpeed * (KeyTurnRamp::fullRateSeconds(held + step) - KeyTurnRamp::fullRateSeconds(held));
      EXPECT_NEAR(pc.orbitX - heading, expected, oneStep + 0.05f);
    }
  }
}

// A drag across the swipe area turns the robot by its length, however many
// frames it is spread over and however many physics steps each frame has (a
// 60 Hz frame often has none, a 20 Hz one two or three).
TEST_F(PlayerControllerTest, ASwipeTurnsTheRobotByItsLengthAtEveryFrameRate) {
  const float frameSteps[] = {1.0f / 20, 1.0f / 30, 1.0f / 60, 1.0f / 144};
  constexpr float kDrag = 400;  // pixels, over 0.3 s
  pc.touchSmoothing = 0.25f;  // as the mission levels set it: about a tenth of a degree a pixel
  pc.lerpSmoothing = 20;
  play(0);
  manager->GroundShootingMode();
  auto& in = engine::VirtualInput::get();
  // With a step of 0.02 s the factor is 20 * 0.02 = 0.4, so a pixel gives 0.25 * 0.4 = 0.1 degrees
  // and the whole drag 40. The minimum keeps the factor from exceeding 1.
  const float perPixel = pc.touchSmoothing * std::min(1.0f, pc.lerpSmoothing * world.time.fixedDeltaTime);
  for (float dt : frameSteps) {
    SCOPED_TRACE(testing::Message() << 1 / dt << " frames a second");
    const float heading = pc.orbitX;
    const int dragFrames = static_cast<int>(std::lround(0.3f / dt));
    for (int i = 0; i < dragFrames; ++i) {
      // Every frame gets an equal share, so the drag adds up to 400 pixels whether it takes 6
      // frames at 20 a second or 43 at 144.
      in.setDeltaAxis("HorizontalSwipe", kDrag / dragFrames);
      world.frame(dt);
    }
    in.setDeltaAxis("HorizontalSwipe", 0);
    // The axis is back at zero, and the extra 0.1 s gives physics steps a chance to apply movement
    // from frames that had none.
    world.advance(0.1, dt);
    EXPECT_NEAR(pc.orbitX - heading, kDrag * perPixel, kDrag * perPixel * 0.01f);
  }
}

struct LevelCase {
  int level;
  bool missileShown;   // entering: fire always, the missile button except in level index 6
  bool transformBack;  // leaving: robot-to-car and robot-to-bike shown again
};

void PrintTo(const LevelCase& c, std::ostream* os) {
  *os << "level index " << c.level << ": missile button " << (c.missileShown ? "shown" : "hidden")
      << ", transform buttons " << (c.transformBack ? "back" : "not back");
}

class ShootingLevels : public PlayerControllerTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(ShootingLevels, ButtonsOnEnteringAndLeavingDependOnTheLevel) {
  const LevelCase& c = GetParam();
  play(c.level);
  // Both buttons are shown beforehand, so the test can tell hiding them on entry from never having
  // shown them, and then see whether leaving brings them back.
  manager->robToCarBtn->setActive(true);
  manager->robToBikeBtn->setActive(true);
  manager->GroundShootingMode();
  EXPECT_FALSE(manager->robToCarBtn->activeSelf());
  EXPECT_FALSE(manager->robToBikeBtn->activeSelf());
  EXPECT_TRUE(pc.fireButton->activeSelf());
  EXPECT_EQ(pc.missileButton->activeSelf(), c.missileShown);
  manager->GroundShootingMode();
  EXPECT_FALSE(pc.fireButton->activeSelf());
  EXPECT_FALSE(pc.missileButton->activeSelf());
  EXPECT_EQ(manager->robToCarBtn->activeSelf(), c.transformBack);
  EXPECT_EQ(manager->robToBikeBtn->activeSelf(), c.transformBack);
}

INSTANTIATE_TEST_SUITE_P(Levels, ShootingLevels,
                         ::testing::Values(LevelCase{4, true, true}, LevelCase{5, true, false},
                                           LevelCase{6, false, false}, LevelCase{7, true, false}),
                         [](const ::testing::TestParamInfo<LevelCase>& p) {
                           // GoogleTest allows only letters, digits and underscores in these
                           // names, and the level index keeps the four distinct.
                           return "LevelIndex" + std::to_string(p.param.level);
                         });

TEST_F(PlayerControllerTest, PlayingLevelIndexSixShowsTheShootingModeButtonFromThenOn) {
  struct Case {
    int storedBefore;
    int level;
    bool shown;
  } cases[] = {{0, 2, false}, {0, 6, true}, {1, 2, true}};
  play(0);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "level index " << c.level << ", stored " << c.storedBefore);
    // The stored status is set for each case, and the last one shows why it matters: with 1
    // stored, the button appears at level index 2, where it stays hidden with 0.
    launch::keys::ShootingStatus.set(c.storedBefore);
    manager->levelno = c.level;
    pc.CheckShootingStatus();
    EXPECT_EQ(pc.shootingModeBtn->activeSelf(), c.shown);
  }
  EXPECT_EQ(launch::keys::ShootingStatus.get(), 1);
}

TEST_F(PlayerControllerTest, FootstepsPlayOnceOnTheRobotsSource) {
  play(0);
  pc.leftFootStep = shortClip();
  pc.rightFootStep = shortClip();
  auto* feet = robot.get<engine::AudioSource>();
  for (const char* step : {"LeftFoot", "RightFoot"}) {
    SCOPED_TRACE(step);
    EXPECT_FALSE(feet->isPlaying());
    // The footstep is called through its registered name, so the test also fails if the method is
    // no longer registered under it.
    pc.typeInfo()->findMethod(step)->call(pc, nullptr);
    EXPECT_TRUE(feet->isPlaying());
    // Outlasts the 0.05 s clip, so the next foot starts from silence.
    seconds(0.2);
  }
}

TEST_F(PlayerControllerTest, WithoutItsPartsTheRobotStillWalksAndToggles) {
  auto& bare = world.create("Bare");
  bare.tag = "CharPlayer";
  bare.setActive(false);
  bare.add<kits::ThirdPersonUserControl>();
  // No camera, weapon, button or sound is assigned to this controller, so firing, toggling and the
  // footstep all run with those references empty. Two toggles enter and leave the mode, which puts
  // shootingFlipFlop back to true.
  auto& controller = bare.add<vont::Vont_PlayerController>();
  level(1, {&bare});
  start(0);
  seconds(0.6);
  engine::VirtualInput::get().press("FireBullets");
  frames(2);
  controller.ActivateShootingMode();
  frames(2);
  controller.ActivateShootingMode();
  controller.LeftFoot();
  EXPECT_TRUE(controller.shootingFlipFlop);
}

}  // namespace
}  // namespace vont_test
