// The robot's control set in free roam holds the missions' robot controls, each
// bound the same way, and its weapons (aim, fire, missile) are on screen from
// the start: in free roam the robot shoots in either view, and a control's key,
// pad and mouse shortcuts answer only while it is shown.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/data/content.hpp"
#include "engine/data/scene_file.hpp"
#include "engine/input/on_screen_button.hpp"
#include "engine/ui/button.hpp"

namespace vont_test {
namespace {

engine::LoadedScene loaded(engine::SceneFiles& files, const std::string& file) {
  auto scene = files.loadScene(file);
  EXPECT_TRUE(scene.ok()) << file << ": " << (scene.ok() ? "" : scene.errors[0].text());
  return scene;
}

engine::SceneObject* named(engine::SceneObject& under, const std::string& name) {
  if (under.name == name) return &under;
  for (auto& child : under.children())
    if (engine::SceneObject* found = named(*child, name)) return found;
  return nullptr;
}

engine::SceneObject* robotControls(engine::LoadedScene& scene) {
  for (auto& root : scene.roots)
    if (engine::SceneObject* found = named(*root, "RobotControls")) return found;
  return nullptr;
}

// What a control answers to: its virtual button, or its shortcut.
std::string binding(const engine::SceneObject& control) {
  if (auto* held = control.get<engine::OnScreenButton>()) return held->button;
  if (auto* button = control.get<engine::Button>()) return button->shortcut;
  return {};
}

TEST(FreeRoamRobotControls, HoldTheMissionsRobotControlsWithTheWeaponsShown) {
  engine::Content content;
  content.mount(std::make_shared<engine::DirectorySource>(std::string(VONT_SOURCE_DIR) + "/content"));
  engine::SceneFiles files(content);
  auto missions = loaded(files, "scenes/vont_gameplay.json");
  auto freeRoam = loaded(files, "scenes/vont_free_mode.json");
  engine::SceneObject* theirs = robotControls(missions);
  engine::SceneObject* ours = robotControls(freeRoam);
  ASSERT_TRUE(theirs && ours);
  for (size_t i = 0; i < theirs->childCount(); ++i) {
    const engine::SceneObject& control = *theirs->child(i);
    SCOPED_TRACE(control.name);
    engine::SceneObject* same = named(*ours, control.name);
    ASSERT_TRUE(same);
    EXPECT_EQ(binding(*same), binding(control));
  }
  for (const char* weapon : {"ShootingMode", "Fire", "Missile"}) {
    engine::SceneObject* control = named(*ours, weapon);
    ASSERT_TRUE(control) << weapon;
    EXPECT_TRUE(control->activeSelf()) << weapon << " is on screen";
  }
  EXPECT_EQ(binding(*named(*ours, "ShootingMode")), "ShootingMode");
  EXPECT_EQ(binding(*named(*ours, "Fire")), "FireBullets");
  EXPECT_EQ(binding(*named(*ours, "Missile")), "FireMissile");
}

}  // namespace
}  // namespace vont_test
