// The guide arrow over the player's car, seen from the car camera: whichever
// way the objective lies, ahead, behind or to a side, the arrow's tail and tip
// lie apart on the screen, so it reads as an arrow and never as a blob seen
// end-on.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/world.hpp"
#include "engine/data/content.hpp"
#include "engine/data/scene_file.hpp"
#include "game/vont/vont_arrow_look_at.hpp"
#include "kits/car/car_camera.hpp"
#include "tests/support/vont/source_scene.hpp"

namespace {

using engine::SceneObject;
using engine::vec3;

// Degrees apart the two points are, seen from `eye`.
float apart(vec3 eye, vec3 a, vec3 b) { return engine::angleBetween(a - eye, b - eye); }

TEST(GuideArrow, ReadsAsAnArrowFromTheCarCameraWhereverTheObjectiveLies) {
  auto scene = vont_test::loadSourceScene("scenes/vont_gameplay.json");
  ASSERT_TRUE(scene.ok()) << scene.errors[0].text();
  engine::World world;
  SceneObject *levels = nullptr, *rig = nullptr;
  for (auto& root : scene.roots) {
    if (root->name == "Levels") levels = &world.adopt(std::move(root));
    else if (root->name == "tarv_cam") rig = &world.adopt(std::move(root));
  }
  ASSERT_TRUE(levels && rig);
  SceneObject* car = levels->find("Level01/Vehicles/PoliceCar");
  ASSERT_NE(car, nullptr);
  levels->setActive(true);
  levels->find("Level01")->setActive(true);
  car->setActive(true);
  auto* arrow = car->getInChildren<vont::Vont_ArrowLookAt>(true);
  ASSERT_NE(arrow, nullptr);
  arrow->object().setActive(true);
  // The arrow's shaft and the two bars of its chevron head.
  SceneObject* shaft = arrow->object().find("Tilt/Shaft");
  SceneObject* left = arrow->object().find("Tilt/HeadLeft");
  SceneObject* right = arrow->object().find("Tilt/HeadRight");
  ASSERT_TRUE(shaft && left && right);

  // The car camera's place behind and above the car, from the scene's rig.
  const auto* camera = rig->get<kits::CarCamera>();
  ASSERT_NE(camera, nullptr);
  car->setPosition(vec3(0, 0.4f, 0));
  car->setRotation(engine::quat(1, 0, 0, 0));
  const vec3 eye = car->position() - car->forward() * camera->distance + engine::kUp * camera->height;

  SceneObject& objective = world.create("Objective");
  const struct {
    const char* where;
    vec3 at;
  } places[] = {{"far ahead", {0, 0, 400}}, {"behind", {0, 0, -120}}, {"to the left", {-150, 0, 10}},
                {"ahead to the right", {60, 0, 90}}, {"close ahead", {0, 0, 25}}};
  for (const auto& p : places) {
    SCOPED_TRACE(p.where);
    objective.setPosition(p.at);
    arrow->target = &objective;
    world.frame(1.0f / 60);
    const vec3 tail = shaft->position() - shaft->forward() * (shaft->lossyScale().z * 0.5f);
    // The tip: the end of the head's bars farthest along the shaft.
    vec3 tip = shaft->position();
    for (const SceneObject* bar : {left, right})
      for (float end : {-0.5f, 0.5f}) {
        const vec3 e = bar->position() + bar->forward() * (bar->lossyScale().z * end);
        if (glm::dot(e - tip, shaft->forward()) > 0) tip = e;
      }
    vec3 way = tip - tail, toObjective = p.at - arrow->object().position();
    way.y = toObjective.y = 0;
    EXPECT_GT(glm::dot(glm::normalize(way), glm::normalize(toObjective)), 0.95f) << "it points at the objective";
    EXPECT_GT(apart(eye, tail, tip), 4.0f) << "tail and tip lie apart on the screen";
  }
}

}  // namespace
