// Vont's plane camera rig, as the mission scene has it, following a plane in
// the air: level at 100 m and climbing, the camera looks below the horizon,
// the lower part of its view meets the ground, and the plane stays in view.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/data/content.hpp"
#include "engine/data/scene_file.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/camera.hpp"
#include "kits/plane/auto_cam.hpp"
#include "tests/kits/kit_builders.hpp"

namespace {

using namespace engine;

constexpr float kFrame = 1.0f / 60;

class PlaneCamera : public ::testing::Test {
 protected:
  Content content;
  World world;
  kits::AeroplaneController* plane = nullptr;
  Camera* camera = nullptr;

  void SetUp() override {
    kit_build::systems(world);
    for (float x : {-2000.0f, 0.0f})
      for (float z : {0.0f, 2000.0f, 4000.0f}) kit_build::flatGround(world, 2000, vec3(x, 0, z));
    plane = &kit_build::placePlane(world, vec3(0, 0, 0));
    content.mount(std::make_shared<DirectorySource>(std::string(VONT_SOURCE_DIR) + "/content"));
    SceneFiles files(content);
    auto scene = files.loadScene("scenes/vont_gameplay.json");
    ASSERT_TRUE(scene.ok()) << scene.errors[0].text();
    SceneObject* rig = nullptr;
    for (auto& root : scene.roots)
      if (root->name == "plane_cam") rig = &world.adopt(std::move(root));
    ASSERT_NE(rig, nullptr);
    rig->setActive(true);
    rig->get<kits::AutoCam>()->setTarget(&plane->object());
    camera = rig->getInChildren<Camera>();
    ASSERT_NE(camera, nullptr);
  }

  // Flies the plane along a straight path `climb` degrees up (its nose on the
  // path, its wings banked `bank` degrees) for `seconds`, the rig following.
  void fly(float height, float climb, float bank, double seconds) {
    const float c = glm::radians(climb), b = glm::radians(bank);
    const vec3 path(0, std::sin(c), std::cos(c));
    const vec3 levelRight(1, 0, 0);
    const vec3 up = glm::normalize(glm::cross(path, levelRight)) * std::cos(b) + levelRight * std::sin(b);
    SceneObject& body = plane->object();
    body.setPosition(vec3(-300, height, 0));
    for (double t = 0; t < seconds; t += kFrame) {
      body.setRotation(lookRotation(path, up));
      plane->rigidbody->setVelocity(path * 55.0f);
      plane->rigidbody->setAngularVelocity(vec3(0));
      world.frame(kFrame);
    }
  }

  // Degrees below the horizon of the view's middle, and of a line through the
  // view halfway from its middle to its lower edge.
  float middleBelowHorizon() const {
    return -glm::degrees(std::asin(std::clamp(camera->object().forward().y, -1.0f, 1.0f)));
  }
  vec3 lowerLine() const {
    const float half = std::tan(glm::radians(camera->fieldOfView * 0.5f));
    return glm::normalize(camera->object().rotation() * vec3(0, -half * 0.5f, 1));
  }
};

TEST_F(PlaneCamera, KeepsTheGroundAheadInViewLevelAndClimbing) {
  struct Case {
    const char* name;
    float height, climb, bank;
  };
  const Case cases[] = {
      {"level at 100 m", 100, 0, 0},
      {"climbing at 15 degrees, as the pull-up key holds", 100, 15, 0},
      {"a steep climb of 30 degrees", 100, 30, 0},
      {"a banked turn at 100 m", 100, 0, 40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fly(c.height, c.climb, c.bank, 6.0);
    const vec3 eye = camera->object().position();
    EXPECT_GT(middleBelowHorizon(), 3) << "the view's middle looks down";
    const bool ground = world.system<PhysicsWorld>().raycast(eye, lowerLine(), nullptr, 1000);
    EXPECT_TRUE(ground) << "the lower part of the view meets the ground within 1 km";
    const vec3 toPlane = glm::normalize(plane->object().position() - eye);
    EXPECT_LT(angleBetween(camera->object().forward(), toPlane), camera->fieldOfView * 0.35f)
        << "the plane stays well inside the view";
  }
}

}  // namespace
