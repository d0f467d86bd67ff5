// The mission core as a new game meets it: a manager that is nothing but the core
// and a few lines of its own, a shared trigger reaching it through the core, the
// game's own sub-objective call and delay, and one end per level.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/world.hpp"
#include "engine/data/registry.hpp"
#include "game/common/mission/enter_car_base.hpp"
#include "game/common/mission/level_stats_base.hpp"
#include "game/common/mission/mission_manager.hpp"

namespace mission_core_test {
namespace {

class TestStats : public common::MissionLevelStats {};

// A game with no vehicles of its own: it records what the core asks of it.
class TestManager : public common::MissionManager {
 public:
  TestManager() {
    subObjectiveCall = "CheckLater";
    subObjectiveDelay = 3;
  }
  void onFirstFrame() override {
    selectLevel(0);
    stats = dynamic_cast<TestStats*>(activateLevelRoot());
    activeObjective = objectiveAt(0);
    if (activeObjective) activeObjective->setActive(true);
    objLength = static_cast<int>(objectives.size());
  }
  void setControllers() override { calls.push_back("setControllers"); }
  void DisablePlayerControls() override { calls.push_back("DisablePlayerControls"); }
  void updateVehicle() override { calls.push_back("updateVehicle"); }
  common::MissionLevelStats* missionStats() const override { return stats; }
  common::MissionLevelTimer* missionTimer() const override { return nullptr; }
  common::MissionUI* missionUI() const override { return nullptr; }

  TestStats* stats = nullptr;
  std::vector<std::string> calls;
  std::vector<bool> ends;

 protected:
  void endLevel(bool won) override { ends.push_back(won); }
};

class TestEnterCar : public common::EnterCarBase {};

ENGINE_REGISTER(TestStats, engine::Behaviour, "Test_MissionLevelStats") { common::describeLevelStats(type); }
ENGINE_REGISTER(TestEnterCar, engine::Behaviour, "Test_EnterCar") { common::describeEnterCar(type); }
ENGINE_REGISTER(TestManager, engine::Behaviour, "Test_MissionManager") {
  common::MissionManager::describe(type);
  type.method("CheckLater", common::memberOf<TestManager>(&common::MissionManager::updateSubObj));
}

class MissionCore : public ::testing::Test {
 protected:
  static constexpr float kDt = 0.01f;

  // A level of `count` objectives; objective 0 gets `children` sub-objectives.
  void build(int count, int children = 0) {
    auto& managerObject = world.create("Manager");
    managerObject.setActive(false);
    manager = &managerObject.add<TestManager>();
    auto& levels = world.create("Levels");
    manager->levels = &levels;
    auto& root = world.create("Level01", &levels);
    root.setActive(false);
    auto& stats = root.add<TestStats>();
    for (int k = 0; k < count; ++k) {
      auto& objective = world.create("Obj" + std::to_string(k), &root);
      objective.setActive(false);
      stats.objectives.push_back(&objective);
    }
    for (int c = 0; c < children; ++c) world.create("Sub" + std::to_string(c), stats.objectives[0]).setActive(false);
    managerObject.setActive(true);
    world.frame(kDt);
  }

  engine::World world;
  TestManager* manager = nullptr;
};

TEST_F(MissionCore, ASharedTriggerReachesTheRunningMissionAndRespectsTheLatch) {
  build(3);
  ASSERT_EQ(common::MissionManager::current(), manager);
  auto& trigger = world.create("Car").add<TestEnterCar>();
  trigger.once = true;
  trigger.CallUpdate();  // the latch is up: the chain advances
  EXPECT_EQ(manager->objCount, 1);
  trigger.once = true;
  trigger.CallUpdate();  // nothing raised the latch since
  EXPECT_EQ(manager->objCount, 1);
  manager->completeObjective();
  EXPECT_EQ(manager->objCount, 2);
  EXPECT_TRUE(manager->objectives[2]->activeSelf());
  EXPECT_FALSE(manager->objectives[1]->activeSelf());
}

TEST_F(MissionCore, ASubObjectiveIsCheckedAfterTheGamesOwnDelayUnderItsOwnName) {
  build(2, 2);
  engine::SceneObject& objective = *manager->objectives[0];
  world.destroy(*objective.child(0));
  world.frame(kDt);
  manager->WaitUpdateSubObj();
  world.advance(2.9, kDt);
  EXPECT_EQ(manager->objCount, 0);
  world.advance(0.2, kDt);
  EXPECT_EQ(manager->objCount, 0);  // one child is left: it is shown instead
  EXPECT_TRUE(objective.child(0)->activeSelf());
  world.destroy(*objective.child(0));
  manager->WaitUpdateSubObj();
  world.advance(3.1, kDt);
  EXPECT_EQ(manager->objCount, 1);
}

TEST_F(MissionCore, DeathStartsOneLossAndTheLevelEndsOnce) {
  build(1);
  manager->playerHealth = 10;
  manager->ReducePlayerHealth(20);
  manager->ReducePlayerHealth(20);
  EXPECT_TRUE(manager->gameOver);
  world.advance(3.1, kDt);
  manager->completeObjective();  // the last objective, too late
  EXPECT_EQ(manager->ends, std::vector<bool>{false});
  EXPECT_TRUE(manager->levelEnded());
}

}  // namespace
}  // namespace mission_core_test
