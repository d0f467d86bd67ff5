// Kelda's transformation figures: the hand-over to the manager 0.5 s after a
// car clip ends, 0.5 s or 4 s after a bike clip by the form being left, only in
// the level scene, and once per showing of the figure however often its clip
// ends.

#include <ostream>

#include "engine/data/content.hpp"
#include "engine/data/scene_file.hpp"
#include "engine/data/scene_manager.hpp"
#include "game/kelda/player/kelda_player_controller.hpp"
#include "game/kelda/player/kelda_transformation_script.hpp"
#include "game/launch/catalogue.hpp"
#include "tests/game/kelda/combat_scene.hpp"
#include "tests/support/temp_dir.hpp"

namespace kelda_test {
namespace {

using kelda::Kelda_TransformationScript;

// A level of three objectives with the robot, then the car it turns into; the
// four figures and buttons. `levelScene`: the world plays the scene
// "Kelda_GamePlay" (an empty one), else a scene of no name.
class TransformationTest : public KeldaScene {
 protected:
  explicit TransformationTest(bool levelScene = true) {
    if (levelScene) {
      dir_.write("scenes/kelda_gameplay.json", R"({"objects": []})");
      dir_.write("scenes.json", R"({"scenes": [{"name": "Kelda_GamePlay", "file": "scenes/kelda_gameplay.json"}]})");
      engine::Content::get().mount(scenes_);
      engine::SceneFiles::shared().clearTemplates();
      auto& scenes = engine::SceneManager::of(world);
      EXPECT_TRUE(scenes.readBuildList());
      EXPECT_TRUE(scenes.loadNow(launch::scenes::Kelda_GamePlay));
    }
    kelda::Kelda_GameManager& m = manager();
    for (int i = 0; i < 3; ++i) {
      SceneObject& o = world.create("Objective" + std::to_string(i));
      o.setActive(i == 0);
      m.objectives.emplace_back(&o);
    }
    m.objLength = 3;
    m.activeObjective = m.objectives[0];
    robot = &world.create("Robot");
    robot->add<kelda::Kelda_PlayerController>();
    car = &world.create("Ford");
    car->setActive(false);
    m.objVehicle = {robot, car, car};
    m.activePlayer = robot;
    for (int i = 0; i < 4; ++i) {
      SceneObject& figure = world.create("Figure" + std::to_string(i));
      figure.setActive(false);
      figure.add<engine::Animator>().controller = controller({}, {}, {"RobToFord", "FordToRob", "RobToGTR", "GTRToRob"});
      figure.add<Kelda_TransformationScript>();
      m.transformations.emplace_back(&figure);
    }
    for (auto* button : {&m.fordToRobBtn, &m.robToFordBtn, &m.robToGTRBtn, &m.gtrToRobBtn})
      *button = &world.create("Button");
  }
  ~TransformationTest() override { engine::Content::get().unmount(*scenes_); }

  Kelda_TransformationScript& script(int figure) {
    return *manager().transformations[static_cast<size_t>(figure)]->get<Kelda_TransformationScript>();
  }
  // Seconds from the clip's end until the chain advances, or -1 within 6 s.
  double handOverAfter(void (Kelda_TransformationScript::*end)(), int figure) {
    (script(figure).*end)();
    const double ended = world.time.time;
    const int before = manager().objCount;
    for (int i = 0; i < 300; ++i) {
      frames(1);
      if (manager().objCount != before) return world.time.time - ended;
    }
    return -1;
  }

  SceneObject* robot = nullptr;
  SceneObject* car = nullptr;

 private:
  testing_support::TempDir dir_{"kelda-figures"};
  std::shared_ptr<engine::DirectorySource> scenes_ = std::make_shared<engine::DirectorySource>(dir_.path());
};

TEST_F(TransformationTest, ACarClipHandsOverHalfASecondAfterItsEnd) {
  manager().ReverseTransform(0);
  EXPECT_NEAR(handOverAfter(&Kelda_TransformationScript::StopCarTransformation, 0), 0.5, 0.03);
  EXPECT_EQ(manager().objCount, 1);
  EXPECT_FALSE(manager().transformations[0]->activeSelf());
}

struct BikeClipCase {
  const char* leaving;
  double delay;
};

TEST_F(TransformationTest, ABikeClipWaitsHalfASecondLeavingTheRobotAndFourLeavingAVehicle) {
  for (const BikeClipCase& c : {BikeClipCase{"robot", 0.5}, BikeClipCase{"car", 4}}) {
    SCOPED_TRACE(c.leaving);
    manager().activePlayer = std::string(c.leaving) == "robot" ? robot : car;
    SceneObject& figure = *manager().transformations[1];
    figure.setActive(true);
    EXPECT_NEAR(handOverAfter(&Kelda_TransformationScript::StopBikeTransformation, 1), c.delay, 0.03);
    EXPECT_FALSE(figure.activeSelf());
  }
}

TEST_F(TransformationTest, ASecondPressAndASecondClipEndAdvanceTheLevelOnce) {
  kelda::Kelda_GameManager& m = manager();
  m.ReverseTransform(0);
  for (SceneObject* button : {m.fordToRobBtn.get(), m.robToFordBtn.get(), m.robToGTRBtn.get(), m.gtrToRobBtn.get()})
    EXPECT_FALSE(button->activeSelf()) << "the buttons go with the press";
  script(0).StopCarTransformation();
  seconds(0.3);
  script(0).StopCarTransformation();  // the clip ends once more before the hand-over
  seconds(0.4);
  EXPECT_EQ(m.objCount, 1);
  script(0).StopCarTransformation();  // and once after it, on the figure put away
  seconds(1);
  EXPECT_EQ(m.objCount, 1);
  EXPECT_TRUE(m.objectives[1]->activeSelf());
}

class TransformationOutsideTheLevel : public TransformationTest {
 protected:
  TransformationOutsideTheLevel() : TransformationTest(false) {}
};

TEST_F(TransformationOutsideTheLevel, AFigureOutsideTheLevelSceneHandsNothingOver) {
  manager().ReverseTransform(0);
  EXPECT_EQ(handOverAfter(&Kelda_TransformationScript::StopCarTransformation, 0), -1);
  EXPECT_EQ(manager().objCount, 0);
}

}  // namespace
}  // namespace kelda_test
