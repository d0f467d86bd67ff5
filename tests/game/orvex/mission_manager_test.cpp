// The Orvex manager: the level it opens, the entry and leave steps by vehicle
// name, the level cases, sub-objectives and the one end of a level.

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/anim/animator.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/log.hpp"
#include "engine/services/platform.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/ui/slider.hpp"
#include "game/orvex/orvex_cam_stats.hpp"
#include "game/orvex/plane/orvex_plane_controller.hpp"
#include "game/orvex/player/orvex_camera_smooth_follow.hpp"
#include "kits/camera/smooth_follow.hpp"
#include "kits/car/car_camera.hpp"
#include "kits/car/car_controller.hpp"
#include "tests/game/orvex/mission_fixture.hpp"
#include "tests/support/case_names.hpp"

namespace orvex_test {
namespace {

using OrvexManager = OrvexFixture;

// Wraps a single bare object in a prototype. The copies made from it are found again by their
// name, which is all the tests need of a dummy.
engine::TemplateRef dummyTemplate(const std::string& name) {
  auto root = std::make_unique<engine::SceneObject>(name);
  return engine::TemplateRef{std::make_shared<engine::Prototype>(engine::Prototype{name, std::move(root)})};
}

// False for an empty reference as well as for a hidden object, so an EXPECT_FALSE on it does not
// prove that the object exists.
bool shown(const engine::Ref<engine::SceneObject>& o) { return o && o->activeSelf(); }

TEST_F(OrvexManager, OpensTheStoredLevelUnderTheMissionDialog) {
  auto& jeep = vehicle("Jeep1");
  level(4, 2, {&jeep, &jeep});
  // The dialog is left open here, because its text and the slowed clock are part of what is
  // checked.
  start(4, false);
  EXPECT_TRUE(levels->child(3)->activeSelf());
  EXPECT_FALSE(levels->child(0)->activeSelf());
  // The manager counts levels from 0 while the store and the caption count from 1, so a stored 4
  // is index 3 and reads "Level 4".
  EXPECT_EQ(manager->currentLevel, 3);
  EXPECT_EQ(manager->txt_Level->text, "Level 4");
  EXPECT_TRUE(shown(manager->pnl_txt_Level));
  EXPECT_TRUE(shown(manager->missionDailog));
  EXPECT_EQ(manager->missionText->text, "Fly the jeeps over");
  // Time is slowed to a hundredth under the dialog, not stopped, and closing the dialog brings it
  // back to 1.
  EXPECT_FLOAT_EQ(world.time.timeScale, 0.01f);
  EXPECT_FALSE(timer->stop);
  EXPECT_FLOAT_EQ(timer->totalTime, 300);
  EXPECT_TRUE(objective(4, 0).activeSelf());
  EXPECT_FALSE(objective(4, 1).activeSelf());
  EXPECT_EQ(manager->player.get(), &jeep);
  EXPECT_TRUE(analyticsTexts().empty());  // a desktop run sends none

  manager->DeActiveMissionDailog();
  EXPECT_FALSE(shown(manager->missionDailog));
  EXPECT_EQ(manager->missionText->text, " ");
  EXPECT_FLOAT_EQ(world.time.timeScale, 1);
}

TEST_F(OrvexManager, PhonesSendTheLevelStart) {
  engine::platform::setKind(engine::platform::Kind::android);
  auto& jeep = vehicle("Jeep1");
  // Level 3 has one objective but is given three vehicles, since the manager brings in a third one
  // in levels 3 and 11.
  level(3, 1, {&jeep, &jeep, &jeep});
  start(3);
  engine::platform::setKind(engine::platform::Kind::desktop);
  EXPECT_EQ(analyticsTexts(), std::vector<std::string>{"3 Start"});
}

class StoredLevel : public OrvexFixture, public ::testing::WithParamInterface<int> {};

TEST_P(StoredLevel, OutsideOneToTwelveLogsAndPlaysLevelOne) {
  auto& jeep = vehicle("Jeep1");
  // Only level 1 is filled in. Finding this jeep as the player shows that the fallback reached
  // level 1's own tables and did not just change the caption.
  level(1, 1, {&jeep});
  engine::log::Capture log;
  start(GetParam());
  EXPECT_TRUE(log.contains("\"Orvex_CurrentLevel\" holds " + std::to_string(GetParam())));
  EXPECT_TRUE(levels->child(0)->activeSelf());
  EXPECT_EQ(manager->txt_Level->text, "Level 1");
  EXPECT_EQ(manager->player.get(), &jeep);
}

INSTANTIATE_TEST_SUITE_P(OrvexManager, StoredLevel, ::testing::Values(0, 13, -1));

TEST_F(OrvexManager, FuelBoughtLengthensTheClockAndTheGaugesFollow) {
  auto& jeep = vehicle("Jeep1");
  level(2, 1, {&jeep});
  // Each fuel level adds 60 seconds to the basic 300, so 2 gives 420 and 3 gives 480. Higher
  // numbers count as 3, which is why 7 also gives 480.
  launch::keys::Orvex_fuelLevel.set(2);
  start(2);
  EXPECT_FLOAT_EQ(timer->totalTime, 420);
  EXPECT_FLOAT_EQ(timer->timeSlider->maxValue, 420);
  EXPECT_FLOAT_EQ(timer->fuelSlider->maxValue, 420);
  // Compared loosely because start has already run one frame of the clock.
  EXPECT_NEAR(timer->fuelSlider->value, 420, 0.1);
  EXPECT_FLOAT_EQ(orvex::Orvex_GameManager::levelTimeFor(0), 300);
  EXPECT_FLOAT_EQ(orvex::Orvex_GameManager::levelTimeFor(3), 480);
  EXPECT_FLOAT_EQ(orvex::Orvex_GameManager::levelTimeFor(7), 480);  // a tampered store buys no more
}

// Table A: what the first objective's vehicle gets, by its name.
struct FirstEntry {
  const char* name;
  int controls;  // bit i: playerControlles[i] shown
  // At most one of the three cameras is on in each row. The buttons are independent of the control
  // sets: a dummy shows the transform button with no controls at all.
  bool carCamera, smoothFollow, chaseCamera, transformButton, shootingButton;
};

class FirstObjective : public OrvexFixture, public ::testing::WithParamInterface<FirstEntry> {};

TEST_P(FirstObjective, EntryStepByName) {
  const FirstEntry& e = GetParam();
  auto& first = vehicle(e.name);
  auto& cameraPoint = *first.child(1);
  // Two records with different distances reveal which object the follow camera took its values
  // from: 7 means the vehicle's child 1, and 9 the vehicle itself.
  cameraPoint.add<orvex::Orvex_CamStats>().distance = 7;
  first.add<orvex::Orvex_CamStats>().distance = 9;
  manager->robots.push_back(&first);
  level(2, 1, {&first});
  // Muted beforehand, so the entry step has to lift the mute for the check further down to see it.
  first.get<engine::AudioSource>()->mute = true;
  start(2);
  // Shifting by i brings that control set's bit to the front. The plane's 0b1010 means sets 1 and
  // 3, its own and the shared one; Robot1's 0b1100 means sets 2 and 3.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(shown(manager->playerControlles[i]), ((e.controls >> i) & 1) != 0) << i;
  auto* carCamera = manager->mainCam->get<kits::CarCamera>();
  auto* follow = manager->mainCam->get<kits::SmoothFollow>();
  EXPECT_EQ(carCamera->enabled(), e.carCamera);
  if (e.carCamera) {
    EXPECT_EQ(carCamera->target.get(), &first);
  }
  EXPECT_EQ(follow->enabled(), e.smoothFollow);
  auto* chase = manager->mainCam->get<orvex::Orvex_CameraSmoothFollow>();
  EXPECT_EQ(chase->enabled(), e.chaseCamera);
  if (e.chaseCamera) {
    EXPECT_EQ(chase->target.get(), &first) << "the plane handed over, whichever level's it is";
  }
  EXPECT_EQ(shown(manager->transformBtn), e.transformButton);
  EXPECT_EQ(shown(manager->shootingModeBtn), e.shootingButton);
  EXPECT_TRUE(first.activeSelf());
  const std::string name = e.name;
  // Robot1 is followed through the camera point on its child 1. The dummy and the robot figure are
  // followed directly.
  if (name == "Robot1") {
    EXPECT_EQ(follow->target.get(), &cameraPoint);
    EXPECT_FLOAT_EQ(follow->distance, 7);
  } else if (e.smoothFollow) {
    EXPECT_EQ(follow->target.get(), &first);
    EXPECT_FLOAT_EQ(follow->distance, 9);
  }
  // Only the cars and the plane get their sound back on entry. The other kinds keep the mute set
  // above.
  const bool unmutes = e.carCamera || name == "Plane";
  EXPECT_EQ(first.get<engine::AudioSource>()->mute, !unmutes);
  // The fixture gives a car controller to the jeeps and the truck alone, so for the other names
  // this is null and the check is skipped.
  if (auto* car = first.get<kits::CarController>()) {
    EXPECT_TRUE(car->controlEnabled);
  }
}

// Crate stands for a name the manager does not know: it is activated like any first vehicle but
// gets no camera, controls or buttons.
INSTANTIATE_TEST_SUITE_P(OrvexManager, FirstObjective,
                         ::testing::Values(FirstEntry{"Jeep1", 0b0001, true, false, false, false, false},
                                           FirstEntry{"Truck", 0b0001, true, false, false, false, false},
                                           FirstEntry{"Plane", 0b1010, false, false, true, false, false},
                                           FirstEntry{"Jeep2Dumy", 0, false, true, false, true, false},
                                           FirstEntry{"Robot1", 0b1100, false, true, false, false, true},
                                           FirstEntry{"Robot2Transformation", 0, false, true, false, true, false},
                                           FirstEntry{"Crate", 0, false, false, false, false, false}),
                         testing_support::ByName());

TEST_F(OrvexManager, LevelEightLightsTheFirstCar) {
  auto& jeep = vehicle("Jeep1");
  level(8, 1, {&jeep});
  start(8);
  // The fixture creates these inner children switched off, so finding them active is the work of
  // level 8's own step.
  EXPECT_TRUE(jeep.child(0)->child(0)->activeSelf());
  EXPECT_TRUE(jeep.child(1)->child(0)->activeSelf());
}

// Tables B and C: leaving objective 0's jeep for the plane of objective 1.
class LeavingAJeep : public OrvexFixture, public ::testing::WithParamInterface<int> {};

TEST_P(LeavingAJeep, LeavesADummyWhereItStoodOrOnItsPadOnTheTruckInLevelsOneAndTen) {
  const int lvl = GetParam();
  auto& jeep = vehicle("Jeep2");
  auto& plane = vehicle("Plane");
  // The templates are listed by jeep number. Leaving Jeep2 must produce the second, so a copy of
  // the first would not satisfy the lookups below.
  manager->dumyJeeps = {dummyTemplate("Jeep1Dummy"), dummyTemplate("Jeep2Dummy")};
  level(lvl, 2, {&jeep, &plane});
  objective(lvl, 0).setPosition({8, 0, -2});  // the pad the jeep was counted on, at its edge
  start(lvl);
  // The jeep stands away from its pad on purpose. With the pad at (8, -2) and the jeep at (3, 4),
  // the dummy's position tells which of the two was used.
  jeep.setPosition({3, 0, 4});
  manager->updateObjective();
  EXPECT_FALSE(jeep.activeSelf());
  EXPECT_FALSE(jeep.get<kits::CarController>()->controlEnabled);
  EXPECT_TRUE(jeep.get<engine::AudioSource>()->mute);
  // The part goes off in all three levels tested, including level 4, where the dummy is not put on
  // the truck.
  EXPECT_FALSE(manager->truck->child(2)->activeSelf());
  // The truck's own children are searched first and the whole world after that, so the same
  // variable serves both outcomes while `onTruck` records which one it was.
  engine::SceneObject* onTruck = manager->truck->find("Jeep2Dummy");
  engine::SceneObject* copy = onTruck ? onTruck : world.find("Jeep2Dummy");
  ASSERT_NE(copy, nullptr);
  const bool loaded = lvl == 1 || lvl == 10;
  EXPECT_EQ(onTruck != nullptr, loaded);
  // A loaded jeep's stand-in stands square on its pad behind the truck: left where
  // the jeep stopped it stood in the next jeep's lane.
  EXPECT_NEAR(copy->position().x, loaded ? 8 : 3, 1e-4);
  EXPECT_NEAR(copy->position().z, loaded ? -2 : 4, 1e-4);
  // Table C: the plane only gets its sound back; its controls and camera stay off.
  EXPECT_EQ(manager->player.get(), &plane);
  EXPECT_TRUE(plane.activeSelf());
  EXPECT_FALSE(plane.get<engine::AudioSource>()->mute);
  // The plane gets its controls and chase camera when it is the first objective's vehicle. As the
  // second it does not, so a step that treated both entries alike would fail here.
  EXPECT_FALSE(shown(manager->playerControlles[1]));
  EXPECT_FALSE(manager->mainCam->get<kits::CarCamera>()->enabled());
}

// Levels 1 and 10 load the dummy onto the truck; level 4 stands for those that leave it where the
// jeep stopped.
INSTANTIATE_TEST_SUITE_P(OrvexManager, LeavingAJeep, ::testing::Values(1, 10, 4));

// A level with a truck of its own among its vehicles loads the left jeep onto that
// truck and lowers that truck's ramp; the scene's `truck` (another level's) is untouched.
TEST_F(OrvexFixture, ALevelsOwnTruckCarriesTheJeepLeftInLevelTen) {
  auto& jeep = vehicle("Jeep2");
  auto& own = vehicle("Truck");
  manager->dumyJeeps = {dummyTemplate("Jeep1Dummy"), dummyTemplate("Jeep2Dummy")};
  // The truck is the vehicle of objective 1, so it is both the one being entered and the one that
  // carries the dummy.
  level(10, 2, {&jeep, &own});
  start(10);
  manager->updateObjective();
  EXPECT_NE(own.find("Jeep2Dummy"), nullptr) << "riding on the level's truck";
  EXPECT_FALSE(own.child(2)->activeSelf()) << "its ramp";
  EXPECT_EQ(manager->truck->find("Jeep2Dummy"), nullptr);
  // This part was active from the start and must stay so, which shows that the step was redirected
  // to the level's truck and not done on both.
  EXPECT_TRUE(manager->truck->child(2)->activeSelf());
}

// Table B for the other kinds, with table C's entry of a jeep after them.
struct Leave {
  const char* name;
  // The two flags describe the old vehicle after it is left. They vary separately: the plane stays
  // in view but falls silent, while Robot1 disappears with its mute untouched.
  bool staysActive, muted;
};

class LeavingFor : public OrvexFixture, public ::testing::WithParamInterface<Leave> {};

TEST_P(LeavingFor, LeaveStepByNameThenTheJeepsEntry) {
  const Leave& c = GetParam();
  auto& old = vehicle(c.name);
  auto& jeep = vehicle("Jeep1");
  // The jeep comes second in every case, so its entry is checked after each kind of leaving and
  // must not depend on what was driven before.
  level(2, 2, {&old, &jeep});
  start(2);
  manager->updateObjective();
  EXPECT_EQ(old.activeSelf(), c.staysActive);
  EXPECT_EQ(old.get<engine::AudioSource>()->mute, c.muted);
  EXPECT_FALSE(manager->mainCam->get<orvex::Orvex_CameraSmoothFollow>()->enabled());  // the plane's chase camera is off
  EXPECT_EQ(manager->player.get(), &jeep);
  EXPECT_TRUE(jeep.activeSelf());
  EXPECT_TRUE(jeep.get<kits::CarController>()->controlEnabled);
  EXPECT_TRUE(manager->mainCam->get<kits::CarCamera>()->enabled());
  EXPECT_TRUE(shown(manager->playerControlles[0]));
  EXPECT_FALSE(shown(manager->shootingModeBtn));
}

INSTANTIATE_TEST_SUITE_P(OrvexManager, LeavingFor,
                         ::testing::Values(Leave{"Truck", false, true}, Leave{"Plane", true, true},
                                           Leave{"Robot1", false, false}),
                         testing_support::ByName());

TEST_F(OrvexManager, ThePlaneLeftBehindHasItsThrottleTakenAway) {
  auto& plane = vehicle("Plane");
  auto& controller = plane.add<orvex::Orvex_PlaneController>();
  auto& jeep = vehicle("Jeep1");
  level(2, 2, {&plane, &jeep});
  start(2);
  // Full throttle is given first, because an input that had been 0 all along would prove nothing.
  // The plane stays active after it is left, so throttle that remained would still count.
  controller.PlaneForward(1);
  manager->updateObjective();
  EXPECT_TRUE(plane.activeSelf());
  EXPECT_FLOAT_EQ(controller.forwardInput, 0);
}

TEST_F(OrvexManager, LevelsThreeAndElevenKeepVehiclesOffAndBringTheThirdIn) {
  auto& jeep = vehicle("Jeep1");
  auto& plane = vehicle("Plane");
  auto& truck = vehicle("Truck");
  // Two objectives but three vehicles: the truck belongs to no objective and can only appear
  // through the rule for levels 3 and 11.
  level(11, 2, {&jeep, &plane, &truck});
  start(11);
  EXPECT_FALSE(manager->dumyPlane->activeSelf());
  EXPECT_TRUE(jeep.activeSelf());
  EXPECT_FALSE(plane.activeSelf());
  EXPECT_FALSE(truck.activeSelf());
  // The second start pose is at x = 20. Placing does not wait for activation, so the plane is
  // already there when its turn comes.
  EXPECT_NEAR(plane.position().x, 20, 1e-4);  // placed at its start pose all the same
  // Moving to objective 1 activates the plane as that objective's vehicle and the truck along with
  // it.
  manager->updateObjective();
  EXPECT_TRUE(plane.activeSelf());
  EXPECT_TRUE(truck.activeSelf());
}

TEST_F(OrvexManager, LevelSevenStartsWithItsLastVehicle) {
  auto& figure = vehicle("Robot1Transformation");
  auto& jeep = vehicle("Jeep1");
  auto& plane = vehicle("Plane");
  // The first vehicle is active as usual and the last one too, while the jeep between them waits
  // for its objective.
  level(7, 3, {&figure, &jeep, &plane});
  start(7);
  EXPECT_TRUE(figure.activeSelf());
  EXPECT_FALSE(jeep.activeSelf());
  EXPECT_TRUE(plane.activeSelf());
}

TEST_F(OrvexManager, AnEmptyLevelIsWonOneSecondLater) {
  level(6, 0, {});
  start(6);
  EXPECT_TRUE(timer->stop);
  EXPECT_EQ(manager->player.get(), nullptr);
  // The two steps lie on either side of the one-second delay: 0.95 s is too early, and 1.05 s is
  // past it. The clock has already stopped by then, so the wait does not hang on the level timer.
  step(0.95);
  EXPECT_FALSE(shown(ui->gameWinDailog));
  step(0.1);
  EXPECT_TRUE(shown(ui->gameWinDailog));
  EXPECT_EQ(launch::keys::Orvex_coins.get(), 100);
}

TEST_F(OrvexManager, SubObjectivesInOneSecondAreCheckedOnceASecondAfterTheLast) {
  auto& plane = vehicle("Plane");
  level(2, 2, {&plane, &plane});
  engine::SceneObject& rings = objective(2, 0);
  auto& ring1 = world.create("Ring1", &rings);
  auto& ring2 = world.create("Ring2", &rings);
  start(2);
  // Taking a ring out of the objective is how it counts as done. The later check looks at whether
  // the objective still has children.
  ring1.setParent(nullptr);
  manager->updateSubObjective();
  step(0.5);
  EXPECT_EQ(manager->currentObjective, 0);
  ring2.setParent(nullptr);
  manager->updateSubObjective();
  // The calls come at 0 and 0.5 s. By 1.4 s the first call's check would have run and found no
  // rings left, so an unchanged objective shows it was replaced. The second call's check falls at
  // 1.5 s, before the next look at 1.6 s.
  step(0.9);
  EXPECT_EQ(manager->currentObjective, 0);  // the first call's check was cancelled
  step(0.2);
  EXPECT_EQ(manager->currentObjective, 1);
  step(2);
  EXPECT_EQ(manager->currentObjective, 1);  // one check, one advance
}

TEST_F(OrvexManager, ASubObjectiveWithChildrenLeftDoesNotAdvance) {
  auto& plane = vehicle("Plane");
  level(2, 2, {&plane, &plane});
  auto& ring1 = world.create("Ring1", &objective(2, 0));
  world.create("Ring2", &objective(2, 0));
  start(2);
  ring1.setParent(nullptr);
  manager->updateSubObjective();
  // Long enough for the check to have run, so the objective stays because Ring2 is still there and
  // not because the check is pending.
  step(1.5);
  EXPECT_EQ(manager->currentObjective, 0);
}

TEST_F(OrvexManager, TheLevelEndsOnceWhicheverComesFirst) {
  auto& jeep = vehicle("Jeep1");
  level(2, 1, {&jeep});
  start(2);
  manager->updateObjective();  // the last objective: the win follows in 1 s
  step(1.1);
  EXPECT_TRUE(shown(ui->gameWinDailog));
  // The first ending counts. A later GameOver must neither show the losing dialog nor change the
  // 100 coins already paid out.
  manager->GameOver(0);  // a crash after the win
  EXPECT_FALSE(shown(ui->gameLoseDailog));
  EXPECT_EQ(launch::keys::Orvex_coins.get(), 100);
}

TEST_F(OrvexManager, TheClockRunningOutLosesTheLevel) {
  auto& jeep = vehicle("Jeep1");
  level(2, 2, {&jeep, &jeep});
  start(2);
  // The level lasts 300 s without bought fuel. At 299.9 s it is still running, and 0.2 s more
  // takes it past the end.
  step(299.9);
  EXPECT_FALSE(manager->gameOver);
  step(0.2);
  EXPECT_TRUE(manager->gameOver);
  EXPECT_TRUE(timer->stop);
  EXPECT_TRUE(shown(ui->gameLoseDailog));
  EXPECT_EQ(timer->minuteText, "00");
  EXPECT_EQ(timer->secondsText, "00");
}

TEST_F(OrvexManager, ACameraTargetWithoutARecordKeepsTheCamerasValues) {
  auto& jeep = vehicle("Jeep1");
  level(2, 1, {&jeep});
  start(2);
  auto* follow = manager->mainCam->get<kits::SmoothFollow>();
  follow->distance = 12;
  follow->height = 4;
  auto& bare = world.create("Bare");
  // Neither a target without a camera record nor a null target may reset the values, so both calls
  // are made before the 12 and 4 are checked. Once the same object has a record, its 5 and 2 are
  // taken over.
  manager->ChangeTarget(&bare);
  manager->ChangeTarget(nullptr);
  EXPECT_FLOAT_EQ(follow->distance, 12);
  EXPECT_FLOAT_EQ(follow->height, 4);
  auto& stats = bare.add<orvex::Orvex_CamStats>();
  stats.distance = 5;
  stats.height = 2;
  manager->ChangeTarget(&bare);
  EXPECT_FLOAT_EQ(follow->distance, 5);
  EXPECT_FLOAT_EQ(follow->height, 2);
}

TEST_F(OrvexManager, ShortTablesAreLoggedAndTheirStepSkipped) {
  auto& jeep = vehicle("Jeep1");
  // Three objectives share one vehicle and, after the clear, no start pose, so a table runs out
  // first at the start and again at the next objective.
  orvex::Orvex_LevelStats& s = level(2, 3, {&jeep});
  s.playerStartingPos.clear();
  engine::log::Capture log;
  start(2);
  EXPECT_TRUE(log.contains("no element 0 in 'playerStartingPos'"));
  manager->updateObjective();
  EXPECT_TRUE(log.contains("no element 1 in 'playerVehicles'"));
  // With no vehicle for objective 1 the player becomes null instead of staying the old jeep. The
  // objective is shown all the same, and the next update must cope with leaving nobody.
  EXPECT_EQ(manager->player.get(), nullptr);
  EXPECT_TRUE(objective(2, 1).activeSelf());
  manager->updateObjective();  // and on, without a player
  EXPECT_EQ(manager->currentObjective, 2);
}

TEST_F(OrvexManager, IncreaseDragAndTheSharedSounds) {
  auto& jeep = vehicle("Jeep1");
  level(2, 1, {&jeep});
  start(2);
  manager->IncreaseDrag();
  // The drag goes to the body of the current player, so a level with a vehicle has to be running
  // first.
  EXPECT_FLOAT_EQ(jeep.get<engine::Rigidbody>()->drag, 5);
  manager->PLayPoliceSiren();
  // The siren is switched by enabling and disabling its sound source. The fixture starts it
  // disabled, so both directions are seen here.
  EXPECT_TRUE(manager->policeSiren->enabled());
  manager->OffSiren();
  EXPECT_FALSE(manager->policeSiren->enabled());
}

}  // namespace
}  // namespace orvex_test
