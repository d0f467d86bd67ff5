// The car-camera freeze on a real trigger volume: a car entering stops the car
// camera at the car's fixed view point; leaving lets it follow again.

#include <ostream>

#include "game/vont/vont_stop_cam.hpp"
#include "kits/car/car_camera.hpp"
#include "tests/game/vont/vont_mission_scene.hpp"
#include "tests/support/case_names.hpp"

namespace vont_test {
namespace {

using engine::SceneObject;
using engine::vec3;

const vec3 kAway{-20, 0, 0};
const vec3 kZone{10, 0, 0};

struct StopCamCase {
  const char* name;
  Kind kind;
  const char* tag;
  bool colliderOnChild;  // the "Player" collider is a child of the vehicle
  bool freezes;
};

// GoogleTest finds this printer by argument-dependent lookup, so it has to stay in the namespace
// of StopCamCase.
void PrintTo(const StopCamCase& c, std::ostream* os) {
  PrintTo(c.kind, os);
  *os << " tagged \"" << c.tag << "\"" << (c.colliderOnChild ? " (collider on a child)" : "") << ": "
      << (c.freezes ? "freezes" : "no freeze");
}

class StopCamTest : public VontMissionScene, public ::testing::WithParamInterface<StopCamCase> {};

TEST_P(StopCamTest, OnlyAPlayerCarFreezesTheCarCameraAtItsViewPointUntilItLeaves) {
  const StopCamCase& c = GetParam();
  // When the child carries the tag, the root stays "Untagged", so only the bumper can bring
  // "Player" into the volume.
  SceneObject& player = solid(c.kind, "Form", kAway, c.colliderOnChild ? "Untagged" : c.tag);
  player.get<engine::Rigidbody>()->isKinematic = true;
  SceneObject& viewPoint = world.create("ViewPoint", &player);  // child 2
  viewPoint.setLocalPosition(vec3(0, 2, -5));
  viewPoint.setLocalEulerAngles(vec3(10, 0, 0));
  if (c.colliderOnChild) {
    // Created after the view point, so that the extra child does not shift the view point's index.
    SceneObject& bumper = world.create("Bumper", &player);
    bumper.tag = c.tag;
    bumper.setLocalPosition(vec3(0, 0, 1));
    bumper.add<engine::BoxCollider>().size = vec3(1);
  }
  level(2, {&player});
  auto* camera = manager->tarv_cam->get<kits::CarCamera>();
  SceneObject& volume = zone("Tunnel", kZone, vec3(4));
  volume.add<vont::Vont_StopCam>().tarv_cam = camera;
  start(0);
  seconds(0.6);
  ASSERT_EQ(manager->activePlayer.get(), &player);
  // Switched on by hand so every case starts from a following camera and a disabled one can only
  // come from the volume.
  camera->setEnabled(true);

  player.setPosition(kZone);
  frames(2);
  EXPECT_EQ(camera->enabled(), !c.freezes);
  if (c.freezes) {
    EXPECT_NEAR(glm::distance(camera->object().position(), viewPoint.position()), 0, 1e-4);
    // A quaternion and its negation are the same rotation, hence the absolute value: a dot product
    // of 1 or -1 both mean equal.
    EXPECT_NEAR(std::abs(glm::dot(camera->object().rotation(), viewPoint.rotation())), 1, 1e-5);
  }

  // For the entrants that never froze it, this checks that their leaving does not switch the
  // camera off either.
  player.setPosition(kAway);
  frames(2);
  EXPECT_TRUE(camera->enabled());
}

// "Bike" and "UntaggedCar" each differ from "Car" in one respect, the kind or the tag, so each
// condition is tested alone.
INSTANTIATE_TEST_SUITE_P(
    Entrants, StopCamTest,
    ::testing::Values(StopCamCase{"Car", Kind::car, "Player", false, true},
                      StopCamCase{"CarPart", Kind::car, "Player", true, true},
                      StopCamCase{"Bike", Kind::bike, "Player", false, false},
                      StopCamCase{"Robot", Kind::robot, "CharPlayer", false, false},
                      StopCamCase{"UntaggedCar", Kind::car, "Untagged", false, false}),
    testing_support::ByName());

}  // namespace
}  // namespace vont_test
