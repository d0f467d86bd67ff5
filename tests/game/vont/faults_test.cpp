// Bad level data and missing scene parts: logged or refused, never a crash.

#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/data/content_check.hpp"
#include "tests/game/vont/mission_fixture.hpp"

namespace vont_test {
namespace {

using MissionFaults = MissionFixture;

// The levels have indices 0 and 1, so a stored 20 points past both; the manager falls back to
// index 0, whose label reads one higher.
TEST_F(MissionFaults, StoredLevelWithoutARootPlaysTheFirstLevel) {
  auto& car = vehicle(Kind::car, "Car");
  level(1, {&car});
  level(1, {&car});
  engine::log::Capture log;
  start(20);
  EXPECT_TRUE(log.contains("stored level 20 has no level root"));
  EXPECT_EQ(manager->levelno, 0);
  EXPECT_TRUE(levels->child(0)->activeSelf());
  EXPECT_EQ(manager->txt_Level->text, "Level 1");
}

TEST_F(MissionFaults, ShortObjVehiclesIsLoggedAtTheSwitch) {
  auto& car = vehicle(Kind::car, "Car");
  // Three objectives share a list of one vehicle: index 0 has its car, and the switch to index 1
  // runs off the list. The objective still advances and shows.
  level(3, {&car}, true);
  start(0);
  // The capture opens after start(), so the message must come from the switch and not from loading
  // the level.
  engine::log::Capture log;
  manager->updateOnce = true;
  manager->updateObjective();
  EXPECT_TRUE(log.contains("has no vehicle for objective 1"));
  EXPECT_EQ(manager->objCount, 1);
  EXPECT_TRUE(objective(0, 1).activeSelf());
}

TEST_F(MissionFaults, MissingRigsAndControlSetsMakeStepsDoNothing) {
  auto& robot = vehicle(Kind::robot, "Robot");
  auto& car = vehicle(Kind::car, "Car");
  auto& bike = vehicle(Kind::bike, "Bike");
  auto& plane = vehicle(Kind::plane, "Plane");
  // The robot is listed twice to give each of the five objectives a vehicle; the four switches
  // below pass through car, bike and plane and return to it.
  level(5, {&robot, &car, &bike, &plane, &robot}, true);
  manager->tarv_cam.reset();
  manager->char_cam.reset();
  manager->bike_cam.reset();
  manager->plane_cam.reset();
  manager->controllers.clear();
  manager->robotJoystick.reset();
  manager->planeJoystick.reset();
  manager->miniMap.reset();
  start(0);
  for (int k = 1; k < 5; ++k) {
    manager->updateOnce = true;
    manager->updateObjective();
    step(1.1);
  }
  // Runs each transformation number with the cameras and control sets already gone; a null
  // dereference would end the test before its checks.
  for (int transNum = 0; transNum < 4; ++transNum) manager->ReverseTransform(transNum);
  manager->StopTransformation();
  EXPECT_EQ(manager->objCount, 5);
  EXPECT_TRUE(screenShown(2));
}

TEST_F(MissionFaults, LevelWithoutTimerOrUiStillRunsItsChain) {
  auto& car = vehicle(Kind::car, "Car");
  level(2, {&car});
  world.destroyImmediate(*ui);
  world.destroyImmediate(*timer);
  start(0);
  manager->StartTimerNow();
  manager->updateOnce = true;
  manager->updateObjective();
  manager->updateOnce = true;
  manager->updateObjective();
  manager->ReducePlayerHealth(1000);
  step(3.5);
  EXPECT_EQ(manager->objCount, 2);
}

// The content checker refuses level records that break the chain's rules.
TEST(LevelRecordCheck, BrokenChainsAreLoadErrors) {
  struct Case {
    const char* record;
    const char* expected;  // empty: no error
  };
  // The vehicle count matters only with updateVehicle set: two objectives with one vehicle fail
  // there, and the same lists pass without it. The third record names "v" twice, so one vehicle
  // may serve several objectives.
  const Case cases[] = {
      {R"({"type": "Vont_LevelStats", "objectives": [], "objVehicles": [{"object": "v"}]})",
       "a level with at least one objective"},
      {R"({"type": "Vont_LevelStats", "updateVehicle": true, "objectives": [{"object": "o"}, {"object": "o"}],
           "objVehicles": [{"object": "v"}]})",
       "'objVehicles' with one vehicle for each of the 2 objectives"},
      {R"({"type": "Vont_LevelStats", "updateVehicle": true, "objectives": [{"object": "o"}, {"object": "o"}],
           "objVehicles": [{"object": "v"}, {"object": "v"}]})",
       ""},
      {R"({"type": "Vont_LevelStats", "objectives": [{"object": "o"}, {"object": "o"}], "objVehicles": [{"object": "v"}]})",
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.record);
    testing_support::TempDir dir("vont-level-check");
    // The record becomes the sole component of the third object, hence the error path
    // /objects/2/components/0. "o" and "v" exist so that its references resolve.
    dir.write("scenes/level.json", std::string(R"({"name": "L", "objects": [
        {"id": "o"}, {"id": "v"}, {"name": "Level1", "components": [)") + c.record + "]}]}");
    engine::ContentReport report = engine::checkContent(dir.path());
    if (*c.expected == 0) {
      EXPECT_TRUE(report.errors.empty());
    } else {
      // Stops here unless there is exactly one error, because the lines below index errors[0].
      ASSERT_EQ(report.errors.size(), 1u);
      EXPECT_EQ(report.errors[0].path, "/objects/2/components/0");
      EXPECT_NE(report.errors[0].expected.find(c.expected), std::string::npos) << report.errors[0].text();
    }
  }
}

}  // namespace
}  // namespace vont_test
