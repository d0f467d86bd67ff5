// The Kelda manager on a small scene: the briefing before play, the health bar,
// vehicle switches and transformations with their cameras and control sets,
// and sub-objectives tested 3 s after a report.

#include <gtest/gtest.h>

#include "engine/anim/animator.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/combat/mission_link.hpp"
#include "game/kelda/kelda_forms.hpp"
#include "game/kelda/player/kelda_player_controller.hpp"
#include "game/kelda/vehicles/kelda_vehicle_sound_controller.hpp"
#include "kits/camera/smooth_follow.hpp"
#include "kits/car/car_controller.hpp"
#include "kits/minimap/minimap.hpp"
#include "kits/plane/aeroplane_audio.hpp"
#include "tests/game/kelda/mission_fixture.hpp"
#include "tests/support/case_names.hpp"

namespace kelda_test {
namespace {

// levelIndex counts from 0, while the label and the analytics text show it plus one, so index 3
// reads "Level 4". story says that a story box comes up before the instruction box.
struct BriefingCase {
  const char* name;
  int levelIndex;
  bool story;
};

class KeldaBriefing : public KeldaMission, public ::testing::WithParamInterface<BriefingCase> {};

// Walks the briefing from start to play: a second of stepping first shows that no controls,
// camera, clock or car sound come on by themselves, then the boxes are closed and the same things
// are checked as on.
TEST_P(KeldaBriefing, NothingIsControlledUntilTheInstructionBoxIsClosed) {
  const BriefingCase& c = GetParam();
  auto& car = vehicle(Kind::car, "Car");
  // A level is built for every index up to the one started, so index 3 needs four of them.
  for (int i = 0; i <= c.levelIndex; ++i) level(1, {&car});
  start(c.levelIndex);
  EXPECT_EQ(ui->StartingStory->activeSelf(), c.story);
  EXPECT_EQ(ui->instructionBox->activeSelf(), !c.story);
  EXPECT_EQ(manager->levelnoText->text, "Level " + std::to_string(c.levelIndex + 1));
  EXPECT_TRUE(car.activeSelf());
  step(1);
  // -1 stands for no control set. In these tests 0 is the robot's set, 1 the car's, 2 the ship's
  // and 3 the plane's.
  EXPECT_EQ(shownControlSet(), -1);
  EXPECT_EQ(shownCamera(), nullptr);
  EXPECT_TRUE(timer->stop);
  EXPECT_FALSE(manager->carAudio);

  // With a story, closing its box is what opens the instruction box; without one the instruction
  // box has been open since the start. The check below therefore holds for both cases.
  if (c.story) ui->CloseStoryBox();
  EXPECT_TRUE(ui->instructionBox->activeSelf());
  closeBriefing();
  EXPECT_EQ(shownControlSet(), 1);
  EXPECT_EQ(shownCamera(), nullptr) << "the camera switches on the next frame";
  world.frame(kDt);
  EXPECT_EQ(shownCamera(), manager->tarv_cam.get());
  EXPECT_TRUE(car.get<kits::CarController>()->controlEnabled);
  EXPECT_FALSE(timer->stop);
  EXPECT_TRUE(manager->carAudio);
  EXPECT_EQ(analyticsTexts().front(), "Kelda2_Level " + std::to_string(c.levelIndex + 1) + " Started");
}

INSTANTIATE_TEST_SUITE_P(Kelda, KeldaBriefing,
                         ::testing::Values(BriefingCase{"FirstLevelTellsTheStoryFirst", 0, true},
                                           BriefingCase{"FourthLevelGivesTheInstructions", 3, false}),
                         testing_support::ByName{});

class KeldaHealthBar : public KeldaMission, public ::testing::WithParamInterface<bool> {};

// The bar's visibility and the health are separate: 30 off a full 100 leaves 70 in both the
// manager and the slider even when the bar is hidden, and the hit must not make a hidden bar
// appear.
TEST_P(KeldaHealthBar, ShowsFromTheFirstFrameOnlyWhenTheLevelHasIt) {
  auto& car = vehicle(Kind::car, "Car");
  level(1, {&car}).healthBar = GetParam();
  start(0);
  EXPECT_EQ(manager->playerHealthSlider->activeSelf(), GetParam());
  manager->ReducePlayerHealth(30);
  EXPECT_FLOAT_EQ(manager->playerHealth, 70);
  EXPECT_FLOAT_EQ(manager->HealthSlider->value, 70);
  EXPECT_EQ(manager->playerHealthSlider->activeSelf(), GetParam());
}

INSTANTIATE_TEST_SUITE_P(Kelda, KeldaHealthBar, ::testing::Bool());

using KeldaVehicles = KeldaMission;

TEST_F(KeldaVehicles, TheMinimapFollowsTheFirstVehicle) {
  auto& ship = vehicle(Kind::ship, "Ship");
  level(1, {&ship});
  start(0);
  EXPECT_EQ(world.findObjectOfType<kits::Minimap>()->target.get(), &ship);
}

TEST_F(KeldaVehicles, RobotToFordPutsTheFordWhereTheRobotStoodWithTheCarCamera) {
  auto& robot = vehicle(Kind::robot, "Robot");
  auto& ford = vehicle(Kind::car, "Ford");
  level(2, {&robot, &ford}, true);
  start(0);
  closeBriefing();
  step(0.6);
  ASSERT_TRUE(robot.activeSelf());
  // A place off the origin and a 70 degree turn let the checks at the end tell a pose handed over
  // by the robot from a default one.
  robot.setPositionAndRotation({12, 0, -4}, engine::fromEuler({0, 70, 0}));
  manager->robToFordBtn->setActive(true);

  // The index picks the figure: 0 plays RobToFord and 3, used in the next test, plays GTRToRob.
  // This call hides the robot and puts the figure in its place; StopTransformation then brings in
  // the Ford and moves the objective on.
  manager->ReverseTransform(0);
  engine::SceneObject& figure = *manager->transformations[0];
  EXPECT_TRUE(figure.activeSelf());
  EXPECT_NEAR(glm::distance(figure.position(), robot.position()), 0, 1e-4);
  EXPECT_FALSE(robot.activeSelf());
  EXPECT_FALSE(kelda::playerControllerOf(&robot)->enabled());
  EXPECT_EQ(shownCamera(), nullptr) << "cameras go dark during the figure";
  EXPECT_FALSE(manager->robToFordBtn->activeSelf()) << "no second press during the figure";
  world.frame(kDt);
  EXPECT_EQ(animationState(figure), "RobToFord");

  manager->StopTransformation();
  EXPECT_EQ(manager->objCount, 1);
  EXPECT_FALSE(figure.activeSelf());
  EXPECT_TRUE(ford.activeSelf());
  EXPECT_FALSE(robot.activeSelf());
  EXPECT_NEAR(glm::distance(ford.position(), glm::vec3(12, 0, -4)), 0, 1e-4);
  EXPECT_NEAR(glm::dot(ford.rotation(), engine::fromEuler({0, 70, 0})), 1, 1e-4);
  world.frame(kDt);
  EXPECT_EQ(shownCamera(), manager->tarv_cam.get());
  EXPECT_EQ(shownControlSet(), 1);
  EXPECT_TRUE(ford.get<kits::CarController>()->controlEnabled);
}

TEST_F(KeldaVehicles, ACarTurningIntoTheRobotGivesTheRobotCameraOnItsUpperBody) {
  auto& gtr = vehicle(Kind::car, "GTR");
  auto& robot = vehicle(Kind::robot, "Robot");
  level(2, {&gtr, &robot}, true);
  start(0);
  closeBriefing();
  manager->ReverseTransform(3);
  world.frame(kDt);
  EXPECT_EQ(animationState(*manager->transformations[3]), "GTRToRob");
  EXPECT_FALSE(gtr.get<kits::CarController>()->controlEnabled);
  manager->StopTransformation();
  world.frame(kDt);
  EXPECT_TRUE(robot.activeSelf());
  EXPECT_EQ(shownCamera(), manager->robot_cam.get());
  // The camera follows a point on the robot's upper body, not its root, so a robot needs a child
  // at this path.
  EXPECT_EQ(manager->robot_cam->get<kits::SmoothFollow>()->target.get(), robot.find("UpperBody/CameraPoint"));
  EXPECT_EQ(shownControlSet(), 0);
}

TEST_F(KeldaVehicles, APlaneHandsOverToTheShipWhichTheControlsBringBack) {
  auto& plane = vehicle(Kind::plane, "Plane");
  auto& ship = vehicle(Kind::ship, "Ship");
  level(2, {&plane, &ship}, true);
  start(0);
  closeBriefing();
  world.frame(kDt);
  EXPECT_EQ(shownControlSet(), 3);
  EXPECT_EQ(shownCamera(), manager->plane_cam.get());
  EXPECT_FALSE(plane.get<engine::Rigidbody>()->isKinematic);

  // Completing the objective swaps the vehicles directly, with no figure between: the active
  // player, the sounds and the control set change within the call, and the camera follows on the
  // next frame.
  manager->completeObjective();
  EXPECT_FALSE(plane.activeSelf());
  EXPECT_TRUE(ship.activeSelf());
  EXPECT_EQ(manager->activePlayer.get(), &ship);
  EXPECT_TRUE(plane.get<kits::AeroplaneAudio>()->windSource->mute);
  EXPECT_TRUE(plane.get<kits::AeroplaneAudio>()->engineSource->mute);
  EXPECT_EQ(shownControlSet(), 2);
  world.frame(kDt);
  EXPECT_EQ(shownCamera(), manager->ship_cam.get());
}

TEST_F(KeldaVehicles, TheEngineSoundGoesWithTheCarThePlayerDrives) {
  auto& first = vehicle(Kind::car, "First");
  auto& second = vehicle(Kind::car, "Second");
  auto& firstSound = first.add<kelda::Kelda_VehicleSoundController>();
  auto& secondSound = second.add<kelda::Kelda_VehicleSoundController>();
  // The second car's sound script and audio source start switched off, so finding them on at the
  // end proves that the switch of vehicles turned them on.
  secondSound.setEnabled(false);
  second.get<engine::AudioSource>()->setEnabled(false);
  level(2, {&first, &second}, true);
  start(0);
  closeBriefing();
  manager->completeObjective();
  EXPECT_FALSE(firstSound.enabled());
  EXPECT_FALSE(first.get<engine::AudioSource>()->enabled());
  EXPECT_TRUE(secondSound.enabled());
  EXPECT_TRUE(second.get<engine::AudioSource>()->enabled());
}

TEST_F(KeldaVehicles, TheShootingModeButtonTogglesTheRobotsShootingMode) {
  auto& robot = vehicle(Kind::robot, "Robot");
  level(1, {&robot});
  start(0);
  closeBriefing();
  step(0.6);
  auto* controller = kelda::playerControllerOf(&robot);
  // The button flips the mode, so the two presses below mean on and then off only if it starts
  // off.
  ASSERT_FALSE(controller->shootingMode);
  manager->GroundShootingMode();
  EXPECT_TRUE(controller->shootingMode);
  manager->GroundShootingMode();
  EXPECT_FALSE(controller->shootingMode);
}

using KeldaSubObjectives = KeldaMission;

TEST_F(KeldaSubObjectives, AReportIsTestedThreeSecondsLater) {
  auto& car = vehicle(Kind::car, "Car");
  level(2, {&car});
  start(0);
  closeBriefing();
  engine::SceneObject& first = objective(0, 0);
  world.create("Enemy", &first);
  world.create("Enemy", &first).setActive(false);
  // The destroyed enemy leaves the child list once the frame has run, after which child(0) is the
  // hidden one.
  world.destroy(*first.child(0));
  world.frame(kDt);
  manager->CheckDelayUpdate();
  // 2.9 s and then 0.2 s more put the two checks on either side of the 3 s delay, at 2.9 and 3.1.
  step(2.9);
  EXPECT_FALSE(first.child(0)->activeSelf());
  step(0.2);
  EXPECT_TRUE(first.child(0)->activeSelf()) << "one child left: it is shown";
  EXPECT_EQ(manager->objCount, 0);
  world.destroy(*first.child(0));
  manager->CheckDelayUpdate();
  step(3.1);
  EXPECT_EQ(manager->objCount, 1);
  EXPECT_TRUE(objective(0, 1).activeSelf());
}

// Two robots of one objective dying 0.2 s apart: the first report completes the
// objective, the second finds the chain on the next objective and leaves it be.
TEST_F(KeldaSubObjectives, AReportDueAfterItsObjectiveWasLeftDoesNothing) {
  auto& car = vehicle(Kind::car, "Car");
  level(3, {&car});
  start(0);
  closeBriefing();
  engine::SceneObject& first = objective(0, 0);
  world.create("Robot", &first);
  world.create("Robot", &first);
  // Times from this first report: it falls due at 3.0 s and the second, made at 0.2 s, at 3.2 s.
  manager->CheckDelayUpdate();
  world.destroy(*first.child(0));
  step(0.2);
  manager->CheckDelayUpdate();
  world.destroy(*first.child(0));
  // 0.2 + 2.9 = 3.1 s, past the first report and short of the second, so exactly one objective is
  // done.
  step(2.9);
  EXPECT_EQ(manager->objCount, 1);
  EXPECT_TRUE(objective(0, 1).activeSelf());
  // At 3.6 s the second report has come due too. Objective 1 has no children and would pass the
  // test at once, so if the report still counted here the total would be 2.
  step(0.5);
  EXPECT_EQ(manager->objCount, 1) << "objective 1 was never played";
  EXPECT_TRUE(objective(0, 1).activeSelf());

  // A report made under objective 1 still counts there.
  manager->CheckDelayUpdate();
  step(3.1);
  EXPECT_EQ(manager->objCount, 2);
}

// The stream and a missile striking one shooting target in the same frame.
TEST_F(KeldaSubObjectives, AShootingTargetHitTwiceInOneFrameCountsOnce) {
  auto& car = vehicle(Kind::car, "Car");
  // Three objectives leave room for a wrong second count to show as 2.
  level(3, {&car});
  start(0);
  closeBriefing();
  auto& target = world.create("Target", &objective(0, 0));
  target.tag = "ShootTarget";
  combat::completeShootTarget(target);
  combat::completeShootTarget(target);
  EXPECT_EQ(manager->objCount, 1);
  EXPECT_TRUE(objective(0, 1).activeSelf());
  world.frame(kDt);
  EXPECT_EQ(manager->objCount, 1);
}

}  // namespace
}  // namespace kelda_test
