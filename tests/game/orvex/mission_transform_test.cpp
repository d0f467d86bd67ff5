// The robot transformations of levels 5 and 7, and the transform button that
// counts only while it shows.

#include <gtest/gtest.h>

#include "engine/anim/animator.hpp"
#include "engine/input/virtual_input.hpp"
#include "kits/camera/smooth_follow.hpp"
#include "tests/game/orvex/mission_fixture.hpp"

namespace orvex_test {
namespace {

using OrvexTransform = OrvexFixture;

// Tests how the mission manager turns one vehicle into another when TransformRobot is called. Each
// test places named vehicles, opens a level with an objective list, starts it, presses, and then
// steps game time past the delayed handover. What decides the result is the level, the current
// objective and whether the button shows, so the checks follow the active objects, the player and
// the objective number.
bool shown(const engine::Ref<engine::SceneObject>& o) { return o && o->activeSelf(); }

TEST_F(OrvexTransform, LevelFiveTurnsTheDummyIntoTheObjectivesRobotAtItsStartPose) {
  auto& jeep = vehicle("Jeep1");
  auto& dummy = vehicle("Jeep1Dumy");
  auto& figure = vehicle("Robot1Transformation");
  auto& robot = vehicle("Robot1");
  figure.setActive(false);
  // Both lists hold their entry at index 1, the number of the objective being played at the press;
  // slot 0 stays null.
  manager->transformations = {nullptr, &figure};
  manager->robots = {nullptr, &robot};
  level(5, 3, {&jeep, &dummy, &jeep});
  start(5);
  manager->updateObjective();  // objective 1: the dummy, followed by the camera
  ASSERT_EQ(manager->player.get(), &dummy);
  ASSERT_TRUE(shown(manager->transformBtn));
  dummy.setPosition({99, 0, 0});

  manager->TransformRobot();
  EXPECT_FALSE(shown(manager->transformBtn));
  EXPECT_FALSE(dummy.activeSelf());
  EXPECT_TRUE(figure.activeSelf());
  EXPECT_NEAR(figure.position().x, 20, 1e-4);  // the start pose of objective 1, not the dummy's place
  EXPECT_TRUE(figure.get<engine::Animator>()->enabled());
  // The two steps bracket the delay: at 1.9 s the robot is not yet the player, at 2.1 s it is.
  step(1.9);
  EXPECT_NE(manager->player.get(), &robot);
  step(0.2);
  EXPECT_FALSE(figure.activeSelf());
  EXPECT_TRUE(robot.activeSelf());
  EXPECT_NEAR(robot.position().x, 20, 1e-4);
  EXPECT_EQ(manager->player.get(), &robot);
  EXPECT_EQ(manager->mainCam->get<kits::SmoothFollow>()->target.get(), robot.child(1));
  EXPECT_TRUE(shown(manager->playerControlles[2]));
  EXPECT_TRUE(shown(manager->playerControlles[3]));
  EXPECT_EQ(manager->currentObjective, 1);  // the robot's objective goes on
}

TEST_F(OrvexTransform, APressWhileTheButtonIsHiddenDoesNothing) {
  auto& jeep = vehicle("Jeep1");
  auto& dummy = vehicle("Jeep1Dumy");
  auto& figure = vehicle("Robot1Transformation");
  auto& robot = vehicle("Robot1");
  manager->transformations = {nullptr, &figure};
  manager->robots = {nullptr, &robot};
  level(5, 3, {&jeep, &dummy, &jeep});
  start(5);
  manager->TransformRobot();  // objective 0, a jeep: no button
  EXPECT_FALSE(manager->isInvoking("TransformHappenToRobot"));
  EXPECT_TRUE(jeep.activeSelf());

  manager->updateObjective();
  // Goes through the virtual button instead of a direct call, held for one frame and then
  // released; 2.5 s is enough for the handover to finish.
  engine::VirtualInput::get().press("Transform");
  world.frame(kDt);
  engine::VirtualInput::get().release("Transform");
  world.frame(kDt);
  step(2.5);
  ASSERT_EQ(manager->player.get(), &robot);
  // Another transformation would hide the robot or put it back at the start pose, so standing at x
  // = 50 afterwards shows that none ran.
  robot.setPosition({50, 0, 0});
  manager->TransformRobot();  // pressed again, the robot standing: the button is gone
  step(2.5);
  EXPECT_TRUE(robot.activeSelf());
  EXPECT_NEAR(robot.position().x, 50, 1e-4);
  EXPECT_EQ(manager->currentObjective, 1);
}

TEST_F(OrvexTransform, LevelSevenRunsTheNextReverseTransformationPerPress) {
  auto& figure1 = vehicle("Robot1Transformation");
  auto& jeep = vehicle("Jeep1");
  auto& figure2 = vehicle("Robot2Transformation");
  auto& plane = vehicle("Plane");
  // Here the figures are objectives themselves, 0 and 2, and each turns into the vehicle listed
  // after it.
  manager->transformations = {&figure1, &figure2};
  level(7, 4, {&figure1, &jeep, &figure2, &plane});
  start(7);
  ASSERT_TRUE(shown(manager->transformBtn));
  manager->TransformRobot();
  manager->TransformRobot();  // the second press of a pending transformation is not counted
  EXPECT_EQ(manager->robotNumb, 0);
  step(2.1);
  EXPECT_FALSE(figure1.activeSelf());
  EXPECT_EQ(manager->currentObjective, 1);
  EXPECT_EQ(manager->player.get(), &jeep);
  // In this level the handover itself moves the objective on: 0 to 1 by the first press, 1 to 2 by
  // this call, 2 to 3 by the next press.
  manager->updateObjective();
  ASSERT_EQ(manager->player.get(), &figure2);
  manager->TransformRobot();
  EXPECT_EQ(manager->robotNumb, 1);
  step(2.1);
  EXPECT_EQ(manager->currentObjective, 3);
  EXPECT_EQ(manager->player.get(), &plane);
}

TEST_F(OrvexTransform, ElsewhereThePressOnlyHidesTheButton) {
  auto& dummy = vehicle("Jeep2Dumy");
  level(2, 2, {&dummy, &dummy});
  start(2);
  manager->TransformRobot();
  EXPECT_FALSE(shown(manager->transformBtn));
  // Asked without a name, so that a delayed call of any kind would fail the test.
  EXPECT_FALSE(manager->isInvoking());
  EXPECT_TRUE(dummy.activeSelf());
}

}  // namespace
}  // namespace orvex_test
