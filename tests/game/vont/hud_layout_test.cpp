// The mission HUD of "Vont_GamePlay" laid out on three screens (16:9, a
// phone's 19.5:9 and a tablet's 4:3): with each control set showing every
// control it can show at once, no two touch controls overlap, and each lies
// wholly on the screen.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.hpp"
#include "engine/data/content.hpp"
#include "engine/data/scene_file.hpp"
#include "engine/input/on_screen_button.hpp"
#include "engine/input/on_screen_joystick.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/ui_layout.hpp"

namespace {

// The size is in pixels with the origin at a corner, so a rect lies on the screen when it fits
// within 0..width and 0..height.
struct Screen {
  const char* name;
  float width, height;
};

struct ShownSet {
  const char* set;        // the control set under Canvas/Controls
  const char* transform;  // the transformation button shown with it, or null
};

// One of the three components is enough to count. Plain images and texts do not, so they may lie
// under or over a control.
bool touchControl(const engine::SceneObject& o) {
  return o.get<engine::Button>() || o.get<engine::OnScreenButton>() || o.get<engine::OnScreenJoystick>();
}

bool overlap(const engine::Rect& a, const engine::Rect& b) {
  return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

class HudLayout : public ::testing::Test {
 protected:
  void SetUp() override {
    content.mount(std::make_shared<engine::DirectorySource>(std::string(VONT_SOURCE_DIR) + "/content"));
    engine::SceneFiles files(content);
    auto scene = files.loadScene("scenes/vont_gameplay.json");
    ASSERT_TRUE(scene.ok()) << scene.errors[0].text();
    // Just the canvas moves into the world; the other roots stay in the local `scene`.
    for (auto& root : scene.roots)
      if (root->name == "Canvas") canvas = &world.adopt(std::move(root));
    ASSERT_NE(canvas, nullptr);
  }

  engine::SceneObject& at(const std::string& path) {
    engine::SceneObject* o = canvas->find(path);
    EXPECT_NE(o, nullptr) << path;
    return *o;
  }

  // Shows the HUD with `shown` (panels and boxes closed, every other control
  // set and transformation button hidden).
  void show(const ShownSet& shown) {
    for (auto& child : canvas->children()) child->setActive(child->name == "Gameplay" || child->name == "Controls");
    // This also switches off "TransformButtons", a child of "Controls" whose name matches no set,
    // which is why show() turns it back on last.
    for (auto& set : at("Controls").children()) set->setActive(set->name == shown.set);
    for (auto& child : at(std::string("Controls/") + shown.set).children()) {
      // These two keep the active state they already have.
      if (child->name == "CrossHair" || child->name == "SwipeArea") continue;
      child->setActive(true);
    }
    // A null `transform` stops the && before the name is compared, so every transformation button
    // is hidden.
    for (auto& b : at("Controls/TransformButtons").children())
      b->setActive(shown.transform && b->name == shown.transform);
    at("Controls/TransformButtons").setActive(true);
  }

  engine::Content content;
  engine::World world;
  engine::SceneObject* canvas = nullptr;
};

TEST_F(HudLayout, TouchControlsNeitherOverlapNorLeaveTheScreen) {
  const Screen screens[] = {{"1280x720", 1280, 720}, {"2340x1080", 2340, 1080}, {"1024x768", 1024, 768}};
  // "RobotControls" comes twice because its two transformation buttons are checked one at a time.
  const ShownSet sets[] = {{"CarControls", "CarToRobot"},   {"BikeControls", "BikeToRobot"},
                           {"RobotControls", "RobotToCar"}, {"RobotControls", "RobotToBike"},
                           {"PlaneControls", nullptr}};
  for (const Screen& screen : screens)
    for (const ShownSet& shown : sets) {
      SCOPED_TRACE(std::string(screen.name) + " " + shown.set + (shown.transform ? " + " : "") +
                   (shown.transform ? shown.transform : ""));
      show(shown);
      std::vector<engine::UiNode> controls;
      // Hiding a parent hides its children, so the filter asks for activity in the whole
      // hierarchy.
      for (const engine::UiNode& n : engine::layoutUi(world, {screen.width, screen.height}))
        if (n.object->activeInHierarchy() && touchControl(*n.object)) controls.push_back(n);
      // With no controls found, the loops below would check nothing and pass.
      ASSERT_FALSE(controls.empty());
      for (size_t i = 0; i < controls.size(); ++i) {
        const engine::Rect& r = controls[i].rect;
        EXPECT_TRUE(r.min.x >= 0 && r.min.y >= 0 && r.max.x <= screen.width && r.max.y <= screen.height)
            << controls[i].object->name << " leaves the screen";
        // Starting at i + 1 compares each pair once: four controls give six pairs.
        for (size_t j = i + 1; j < controls.size(); ++j)
          EXPECT_FALSE(overlap(r, controls[j].rect))
              << controls[i].object->name << " overlaps " << controls[j].object->name;
      }
    }
}

}  // namespace
