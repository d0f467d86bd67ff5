// Vehicle switches between objectives, camera rigs and control sets, and the
// transformation sequence with its hand-over after the clip's end event.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/anim/animator.hpp"
#include "game/vont/vont_transformation_script.hpp"
#include "kits/camera/smooth_follow.hpp"
#include "tests/game/vont/mission_fixture.hpp"

namespace vont_test {
namespace {

// Puts vehicles into a level, runs the manager through its start and timed steps, and checks which
// vehicle, camera rig, control set and transformation figure is active after a switch. Set-up has
// an order: the vehicles are made first, level() lists them, addFigures() fills the manager's
// figure list where a test transforms, and start() begins play. A figure's place in that list is
// its transformation number, so the order of the names decides that 0 turns a car into a robot and
// 2 a robot into a car.
class VehicleSwitch : public MissionFixture {
 protected:
  // The four transformation figures, each with its animator and script.
  void addFigures() {
    for (const char* name : {"CarToRob", "BikeToRob", "RobToCar", "RobToBike"}) {
      auto& figure = world.create(name);
      figure.setActive(false);
      figure.add<engine::Animator>();
      figure.add<vont::Vont_TransformationScript>();
      manager->transformations.push_back(&figure);
    }
  }
  vont::Vont_TransformationScript& script(int transNum) {
    return *manager->transformations[static_cast<size_t>(transNum)]->get<vont::Vont_TransformationScript>();
  }
  engine::SceneObject* truckRamp(int i) { return manager->dummyTruck->child(static_cast<size_t>(i)); }
};

struct TransformCase {
  Kind from, to;
  int transNum;
  double handOver;
};

// GoogleTest finds this overload by argument-dependent lookup and uses it when it describes a
// failing case, instead of dumping the struct's bytes.
void PrintTo(const TransformCase& c, std::ostream* os) {
  PrintTo(c.from, os);
  *os << " to ";
  PrintTo(c.to, os);
  *os << " (transformation " << c.transNum << "), handed over at " << c.handOver << " s";
}

class Transformation : public VehicleSwitch, public ::testing::WithParamInterface<TransformCase> {};

TEST_P(Transformation, HandsOverAfterTheClipEndEvent) {
  const TransformCase& c = GetParam();
  auto& from = vehicle(c.from, "From");
  auto& to = vehicle(c.to, "To");
  level(2, {&from, &to}, true);
  addFigures();
  start(0);
  step(0.6);  // past the robot's delayed second appearance
  // A distinctive place and a quarter turn, set just before the transformation, let the later
  // checks show that the pose passes from the old vehicle to the figure and on to the new vehicle.
  from.setPositionAndRotation({5, 0, 3}, engine::fromEuler({0, 90, 0}));

  manager->ReverseTransform(c.transNum);
  auto& figure = *manager->transformations[static_cast<size_t>(c.transNum)];
  EXPECT_FALSE(from.activeSelf());
  EXPECT_TRUE(figure.activeSelf());
  EXPECT_EQ(figure.position(), engine::vec3(5, 0, 3));
  for (auto* rig : {&manager->tarv_cam, &manager->char_cam, &manager->bike_cam, &manager->plane_cam})
    EXPECT_FALSE((*rig)->activeSelf());

  step(0.1);
  script(c.transNum).StopCarTransformation();  // the clip's end event
  // The wait is measured from the clip's end event, not from the press, so the 0.1 s stepped
  // before it does not count. Robot to car takes 0.5 s and car to robot 5 s, each within two steps
  // of kDt.
  const double took = secondsUntil([&] { return to.activeSelf(); });
  EXPECT_NEAR(took, c.handOver, 2 * kDt);
  EXPECT_FALSE(figure.activeSelf());
  EXPECT_EQ(manager->activePlayer.get(), &to);
  EXPECT_EQ(manager->objCount, 1);
  EXPECT_NEAR(glm::distance(to.position(), engine::vec3(5, 0, 3)), 0, 1e-4);
  // A quaternion and its negative describe the same rotation, so the absolute dot product is
  // compared with 1.
  EXPECT_NEAR(glm::abs(glm::dot(to.rotation(), engine::fromEuler({0, 90, 0}))), 1, 1e-4);
  EXPECT_FALSE(manager->robToCarBtn->activeSelf());
  // Control sets go by index: 0 belongs to the robot, 1 to the car and 3 to the plane.
  if (c.to == Kind::car) {
    EXPECT_TRUE(manager->tarv_cam->activeSelf());
    EXPECT_TRUE(manager->controllers[1]->activeSelf());
    EXPECT_TRUE(truckRamp(1)->activeSelf());
    EXPECT_FALSE(truckRamp(0)->activeSelf());
  } else {
    EXPECT_TRUE(manager->char_cam->activeSelf());
    EXPECT_TRUE(manager->controllers[0]->activeSelf());
    EXPECT_EQ(manager->char_cam->get<kits::SmoothFollow>()->target.get(), to.find("UpperBody/CameraPoint"));
  }
}

INSTANTIATE_TEST_SUITE_P(RobotAndCar, Transformation,
                         ::testing::Values(TransformCase{Kind::robot, Kind::car, 2, 0.5},
                                           TransformCase{Kind::car, Kind::robot, 0, 5.0}),
                         [](const ::testing::TestParamInfo<TransformCase>& p) {
                           // The name is built from the starting kind alone, so another case that
                           // starts from a car would repeat CarToRobot, and GoogleTest rejects
                           // duplicate names.
                           return std::string(p.param.from == Kind::robot ? "RobotToCar" : "CarToRobot");
                         });

TEST_F(VehicleSwitch, PressingTransformHidesTheTransformButtons) {
  // A second press would restart the figure's clip and advance the chain once more.
  auto& car = vehicle(Kind::car, "Car");
  auto& robot = vehicle(Kind::robot, "Robot");
  level(2, {&car, &robot}, true);
  addFigures();
  start(0);
  const std::vector<engine::SceneObject*> buttons = {manager->carToRobBtn.get(), manager->bikeToRobBtn.get(),
                                                     manager->robToCarBtn.get(), manager->robToBikeBtn.get()};
  // All four are shown first, so that finding them hidden afterwards is the work of
  // ReverseTransform.
  for (auto* b : buttons) b->setActive(true);
  manager->ReverseTransform(0);
  for (auto* b : buttons) EXPECT_FALSE(b->activeSelf()) << b->name;
  EXPECT_TRUE(manager->transformations[0]->activeSelf());
}

TEST_F(VehicleSwitch, AfterAPlaneTheNextFormIsReactivatedByItsControlSet) {
  auto& plane = vehicle(Kind::plane, "Plane");
  auto& car = vehicle(Kind::car, "Car");
  level(2, {&plane, &car}, true);
  manager->plane_cam->setActive(false);
  start(0);
  EXPECT_TRUE(manager->controllers[3]->activeSelf());
  EXPECT_FALSE(manager->plane_cam->activeSelf());
  // The two steps bracket a delay of about one second: the plane's rig is still off after 0.95 s
  // and on after 1.05 s.
  step(0.95);
  EXPECT_FALSE(manager->plane_cam->activeSelf());
  step(0.1);
  EXPECT_TRUE(manager->plane_cam->activeSelf());

  // Setting the counters by hand and calling updateObjective directly reaches the switch without
  // flying or parking.
  manager->parkCount = 2;
  manager->updateOnce = true;
  manager->updateObjective();
  EXPECT_FALSE(plane.activeSelf());
  EXPECT_TRUE(car.activeSelf());
  EXPECT_TRUE(manager->controllers[1]->activeSelf());
  EXPECT_FALSE(manager->controllers[3]->activeSelf());
  EXPECT_FALSE(manager->dummyTruck->activeSelf());
}

TEST_F(VehicleSwitch, EnableCamWithAnUnknownTargetChangesNothing) {
  auto& car = vehicle(Kind::car, "Car");
  level(1, {&car});
  start(0);
  manager->EnableCam("boat");
  EXPECT_TRUE(manager->tarv_cam->activeSelf());
  EXPECT_TRUE(manager->char_cam->activeSelf() == false && manager->bike_cam->activeSelf() == false);
}

TEST_F(VehicleSwitch, RobotAppearsAgainHalfASecondAfterTheFirstFrame) {
  auto& robot = vehicle(Kind::robot, "Robot");
  level(1, {&robot});
  start(0);
  EXPECT_TRUE(manager->char_cam->activeSelf());
  // Switching the robot off by hand makes the delayed activation visible: still off at 0.45 s, on
  // again at 0.55 s. Tests that need a standing robot therefore step 0.6 s after start.
  robot.setActive(false);
  step(0.45);
  EXPECT_FALSE(robot.activeSelf());
  step(0.1);
  EXPECT_TRUE(robot.activeSelf());
}

}  // namespace
}  // namespace vont_test
