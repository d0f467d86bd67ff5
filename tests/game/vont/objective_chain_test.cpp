// The mission manager's objective chain: level activation, the advance latch,
// sub-objectives and their 1 s wait, and the win at the end of the chain.

#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "game/vont/vont_enter_car.hpp"
#include "tests/game/vont/mission_fixture.hpp"

namespace vont_test {
namespace {

using ObjectiveChain = MissionFixture;

// The level is chosen by a zero-based index while captions and analytics count from one, so
// start(1) must show "Level 2". Two roots are laid out so that picking the second can be told
// apart from simply taking the first.
TEST_F(ObjectiveChain, FirstFrameActivatesTheSelectedLevelAndBriefs) {
  auto& car = vehicle(Kind::car, "Car");
  level(2, {&car});
  level(2, {&car});
  start(1);
  EXPECT_TRUE(levels->child(1)->activeSelf());
  EXPECT_FALSE(levels->child(0)->activeSelf());
  EXPECT_EQ(manager->txt_Level->text, "Level 2");
  EXPECT_TRUE(manager->pnl_txt_Level->activeSelf());
  EXPECT_TRUE(objective(1, 0).activeSelf());
  EXPECT_FALSE(objective(1, 1).activeSelf());
  EXPECT_EQ(manager->objLength, 2);
  EXPECT_EQ(manager->activePlayer.get(), &car);
  EXPECT_TRUE(car.activeSelf());
  EXPECT_TRUE(manager->tarv_cam->activeSelf());
  EXPECT_FALSE(manager->char_cam->activeSelf());
  EXPECT_TRUE(manager->controllers[1]->activeSelf());
  EXPECT_TRUE(ui->instructionBox->activeSelf());
  EXPECT_FALSE(ui->StartingStory->activeSelf());
  // Still off because the instruction box is open; it comes on once the boxes have been closed.
  EXPECT_FALSE(manager->carAudio);
  EXPECT_EQ(analyticsTexts(), std::vector<std::string>{"Vont_Level 2 Started"});
}

TEST_F(ObjectiveChain, LevelOneOpensWithTheStoryThenTheInstructions) {
  auto& car = vehicle(Kind::car, "Car");
  level(1, {&car});
  start(0);
  EXPECT_TRUE(ui->StartingStory->activeSelf());
  EXPECT_FALSE(ui->instructionBox->activeSelf());
  ui->CloseStoryBox();  // the first tap shows the whole story, the second closes it
  ui->CloseStoryBox();
  EXPECT_FALSE(ui->StartingStory->activeSelf());
  EXPECT_TRUE(ui->instructionBox->activeSelf());
  // This box needs two closes as well. No frame runs between the second one and the checks below,
  // so they see the state that closing itself leaves.
  ui->CloseMissionDialog();
  ui->CloseMissionDialog();
  EXPECT_FALSE(ui->instructionBox->activeSelf());
  EXPECT_FALSE(timer->stop);
  EXPECT_FLOAT_EQ(timer->totalTime, 60);
  EXPECT_TRUE(manager->carAudio);
  EXPECT_TRUE(manager->policeSiren->enabled());
}

TEST_F(ObjectiveChain, OneObjectiveLevelIsWonByItsCompletion) {
  auto& car = vehicle(Kind::car, "Car");
  // start(3) picks the fourth root, so four must exist.
  for (int i = 0; i < 4; ++i) level(1, {&car});
  // Set before the win, which raises it from 3 to 4. A player who had already unlocked more would
  // keep the higher number.
  launch::keys::UnlockedLevels.set(3);
  start(3);
  // updateObjective does nothing while this latch is down, so a completion has to raise it first.
  manager->updateOnce = true;
  manager->updateObjective();
  EXPECT_FALSE(objective(3, 0).activeSelf());
  for (auto& set : manager->controllers) EXPECT_FALSE(set->activeSelf());
  EXPECT_TRUE(screenShown(2));
  EXPECT_TRUE(manager->gameOver);
  EXPECT_EQ(launch::keys::Reward.get(), 400);
  EXPECT_EQ(ui->rewardTxt->text, "Reward: 400");
  EXPECT_EQ(launch::keys::UnlockedLevels.get(), 4);
  EXPECT_EQ(analyticsTexts(), (std::vector<std::string>{"Vont_Level 4 Started", "Vont_Level 4 Win"}));
}

TEST_F(ObjectiveChain, EveryRaisedCompletionAdvancesOnceAndALoweredLatchIgnoresCalls) {
  auto& car = vehicle(Kind::car, "Car");
  // Four objectives leave the chain unfinished after two completions, so no win interferes with
  // the count.
  level(4, {&car});
  start(0);
  // Two sources in the same frame, each raising the latch first.
  manager->updateOnce = true;
  manager->updateObjective();
  // The first call used up the latch; without raising it again the second completion would be
  // ignored and objCount would stay at 1.
  manager->updateOnce = true;
  manager->updateObjective();
  EXPECT_EQ(manager->objCount, 2);
  EXPECT_TRUE(objective(0, 2).activeSelf());
  EXPECT_FALSE(objective(0, 1).activeSelf());
  // A call with the latch down changes nothing.
  manager->updateObjective();
  EXPECT_EQ(manager->objCount, 2);
  EXPECT_EQ(manager->activePlayer.get(), &car);  // no vehicle switch without updateVehicle
}

TEST_F(ObjectiveChain, EnterCarAdvancesOnlyWhenTheLatchIsUp) {
  auto& car = vehicle(Kind::car, "Car");
  level(3, {&car});
  start(0);
  auto& enter = world.create("Door").add<vont::Vont_EnterCar>();
  // The cases share one manager, so expectedCount is the running total after each: 0, then 1, then
  // still 1.
  struct Case {
    bool latch;
    int expectedCount;
  };
  for (Case c : {Case{false, 0}, Case{true, 1}, Case{false, 1}}) {
    SCOPED_TRACE(c.latch);
    manager->updateOnce = c.latch;
    enter.once = true;
    enter.invoke("CallUpdate", 0.1f);
    step(0.05);
    // Halfway through the 0.1 s delay nothing has advanced yet. For the raised latch that means 1
    // - 1 = 0 here and 1 after the next step.
    EXPECT_EQ(manager->objCount, c.expectedCount - (c.latch ? 1 : 0));
    step(0.1);
    EXPECT_EQ(manager->objCount, c.expectedCount);
    // Lowered in every case, even when the latch was down and the objective did not advance.
    EXPECT_FALSE(enter.once);
  }
}

TEST_F(ObjectiveChain, SubObjectivesFinishChildByChildEachAfterOneSecond) {
  auto& car = vehicle(Kind::car, "Car");
  level(2, {&car});
  auto& first = objective(0, 0);
  std::vector<engine::SceneObject*> children;
  for (int i = 0; i < 3; ++i) {
    children.push_back(&world.create("Enemy" + std::to_string(i), &first));
    // Only the first child starts active; each later one must be switched on by the chain.
    children.back()->setActive(i == 0);
  }
  start(0);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    world.destroy(*children[static_cast<size_t>(i)]);
    manager->WaitUpdateSubObj();
    // The two steps bracket the one-second wait: nothing may change at 0.95 s, and the change must
    // be there by 1.05 s.
    step(0.95);
    if (i < 2) {
      EXPECT_FALSE(children[static_cast<size_t>(i + 1)]->activeSelf());
    }
    // Holds in the last round too: the objective advances only after the wait that follows its
    // final child.
    EXPECT_EQ(manager->objCount, 0);
    step(0.1);
    if (i < 2) {
      EXPECT_TRUE(children[static_cast<size_t>(i + 1)]->activeSelf());
    }
  }
  EXPECT_EQ(manager->objCount, 1);
  EXPECT_TRUE(objective(0, 1).activeSelf());
  EXPECT_FALSE(manager->controllers[1]->activeSelf());  // hidden until the next setControllers
}

TEST_F(ObjectiveChain, HealthBelowZeroTwiceStartsOneDeath) {
  auto& car = vehicle(Kind::car, "Car");
  level(2, {&car});
  start(0);
  manager->playerHealth = 100;
  manager->ReducePlayerHealth(150);
  manager->ReducePlayerHealth(150);
  // Health is not clamped and the second hit still counts: 100 - 150 - 150 = -200.
  EXPECT_FLOAT_EQ(manager->playerHealth, -200);
  EXPECT_TRUE(manager->gameOver);
  // This flag reads false once the death has started.
  EXPECT_FALSE(manager->deadOnce);
  // The losing panel waits about three seconds, so it is hidden at 2.9 s and shown by 3.1 s.
  step(2.9);
  EXPECT_FALSE(screenShown(3));
  step(0.2);
  EXPECT_TRUE(screenShown(3));
  // A single "Lose" shows that the second hit started no further death.
  EXPECT_EQ(analyticsTexts(), (std::vector<std::string>{"Vont_Level 1 Started", "Vont_Level 1 Lose"}));
}

}  // namespace
}  // namespace vont_test
