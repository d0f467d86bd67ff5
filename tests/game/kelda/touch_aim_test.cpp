// Aiming by touch in Kelda's shooting mode: a finger dragged across the HUD's
// swipe area (the right half of the screen) turns and tilts the aim rig, and
// while no finger is there the mouse still aims.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/world.hpp"
#include "engine/data/scene_file.hpp"
#include "engine/input/cursor.hpp"
#include "engine/input/input_system.hpp"
#include "engine/input/virtual_input.hpp"
#include "engine/ui/ui_system.hpp"
#include "game/common/look/smooth_mouse_look.hpp"
#include "tests/support/kelda/mounted_bundle.hpp"

namespace {

using Phase = engine::PointerEvent::Phase;
constexpr float kDt = 1.0f / 60.0f;

float elevation(const engine::SceneObject& rig) { return glm::degrees(std::asin(rig.forward().y)); }

class KeldaTouchAim : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::VirtualInput::get().clear();
    engine::InputSystem::of(world);
    engine::UiSystem::of(world);
    auto scene = engine::SceneFiles(engine::Content::get()).loadScene("scenes/kelda_gameplay.json");
    ASSERT_TRUE(scene.ok()) << scene.errors[0].text();
    for (auto& r : scene.roots)
      if (r->name == "Canvas") canvas = &world.adopt(std::move(r));
    ASSERT_NE(canvas, nullptr);
    // The robot's controls in shooting mode, as the manager shows them.
    for (auto& child : canvas->children()) child->setActive(child->name == "Controls");
    for (auto& set : canvas->find("Controls")->children()) set->setActive(set->name == "RobotControls");
    canvas->find("Controls/RobotControls/SwipeArea")->setActive(true);
    rig.add<kelda::Kelda_InputControl>();
    rig.add<kelda::Kelda_SmoothMouseLook>();
    seconds(1.2f);  // past the ignored first second of shooting mode
  }
  void TearDown() override {
    engine::VirtualInput::get().clear();
    engine::Cursor::setLockState(engine::CursorLock::none);
    engine::Cursor::setVisible(true);
  }

  void seconds(float s) {
    for (int i = 0; i < static_cast<int>(std::lround(s / kDt)); ++i) world.frame(kDt);
  }
  // A finger dragged by `step` pixels a frame for `frames` frames from `from`, then lifted and settled.
  void drag(engine::vec2 from, engine::vec2 step, int frames) {
    auto& input = engine::InputSystem::of(world);
    input.queuePointer({5, Phase::down, from});
    world.frame(kDt);
    for (int i = 1; i <= frames; ++i) {
      input.queuePointer({5, Phase::move, from + step * static_cast<float>(i)});
      world.frame(kDt);
    }
    input.queuePointer({5, Phase::up, from + step * static_cast<float>(frames)});
    seconds(0.5f);
  }

  kelda_test::MountedBundle bundle_;
  engine::World world;
  engine::SceneObject* canvas = nullptr;
  engine::SceneObject& rig = world.create("robot_cam");
};

TEST_F(KeldaTouchAim, ADragAcrossTheSwipeAreaTurnsAndTiltsTheAim) {
  const float yaw0 = rig.eulerAngles().y;
  drag({900, 300}, {10, 0}, 20);  // 200 pixels to the right
  const float turned = rig.eulerAngles().y - yaw0;
  EXPECT_GT(turned, 20) << "a drag to the right turns right";
  EXPECT_LT(turned, 80);
  drag({900, 400}, {0, -5}, 20);  // 100 pixels up
  EXPECT_GT(elevation(rig), 10) << "a drag upwards looks up";
}

TEST_F(KeldaTouchAim, WithoutAFingerTheMouseStillAims) {
  const float yaw0 = rig.eulerAngles().y;
  for (int i = 0; i < 20; ++i) {
    engine::VirtualInput::get().setDeltaAxis("Mouse X", 1);  // 10 pixels a frame, as SdlInput writes it
    world.frame(kDt);
  }
  engine::VirtualInput::get().setDeltaAxis("Mouse X", 0);
  seconds(0.5f);
  EXPECT_GT(rig.eulerAngles().y - yaw0, 40) << "the untouched swipe area leaves the mouse's axis alone";
}

}  // namespace
