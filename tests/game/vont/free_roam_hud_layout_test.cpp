// Free roam's HUD on three screens (16:9, a phone's 19.5:9 and a tablet's
// 4:3) with every panel of a running mission showing at once: the health,
// score, mission icon, counter and timer, a notice, the pause button, the
// minimap and the quick switch neither overlap nor leave the screen. (At
// 1024x768 the counter's icon once sat on the score.)

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.hpp"
#include "engine/data/content.hpp"
#include "engine/data/scene_file.hpp"
#include "engine/ui/ui_layout.hpp"
#include "tests/support/vont/source_scene.hpp"

namespace vont_test {
namespace {

struct Screen {
  const char* name;
  float width, height;
};

bool overlap(const engine::Rect& a, const engine::Rect& b) {
  return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

TEST(FreeRoamHudLayout, AMissionsPanelsNeitherOverlapNorLeaveTheScreen) {
  auto scene = vont_test::loadSourceScene("scenes/vont_free_mode.json");
  ASSERT_TRUE(scene.ok()) << scene.errors[0].text();
  engine::World world;
  engine::SceneObject* canvas = nullptr;
  for (auto& root : scene.roots)
    if (root->name == "Canvas") canvas = &world.adopt(std::move(root));
  ASSERT_NE(canvas, nullptr);

  // One of each kind that can show together (the two mission icons share a place, as do the notices).
  const char* const pieces[] = {
      "Gameplay/HealthFrame",          "Gameplay/FreeRoamStatus/ScoreFrame",   "Gameplay/FreeRoamStatus/CoinMissionIcon",
      "Gameplay/FreeRoamStatus/CounterPanel", "Gameplay/FreeRoamStatus/TimerPanel", "HealthNotice",
      "Gameplay/PauseButton",          "Gameplay/MapFrame",                    "Gameplay/FreeRoamButtons/QuickSwitch/SwitchCAR",
      "Gameplay/FreeRoamButtons/QuickSwitch/SwitchBIKE"};
  std::vector<engine::SceneObject*> shown;
  for (auto& child : canvas->children()) child->setActive(child->name == "Gameplay");
  for (const char* path : pieces) {
    engine::SceneObject* o = canvas->find(path);
    ASSERT_NE(o, nullptr) << path;
    for (engine::SceneObject* p = o; p && p != canvas; p = p->parent()) p->setActive(true);
    shown.push_back(o);
  }

  for (const Screen screen : {Screen{"1280x720", 1280, 720}, Screen{"2340x1080", 2340, 1080},
                              Screen{"1024x768", 1024, 768}}) {
    SCOPED_TRACE(screen.name);
    std::vector<engine::UiNode> placed;
    for (const engine::UiNode& n : engine::layoutUi(world, {screen.width, screen.height}))
      for (engine::SceneObject* o : shown)
        if (n.object == o) placed.push_back(n);
    ASSERT_EQ(placed.size(), shown.size());
    for (size_t i = 0; i < placed.size(); ++i) {
      const engine::Rect& r = placed[i].rect;
      EXPECT_TRUE(r.min.x >= 0 && r.min.y >= 0 && r.max.x <= screen.width && r.max.y <= screen.height)
          << placed[i].object->path() << " leaves the screen";
      for (size_t j = i + 1; j < placed.size(); ++j)
        EXPECT_FALSE(overlap(r, placed[j].rect)) << placed[i].object->path() << " overlaps " << placed[j].object->path();
    }
  }
}

}  // namespace
}  // namespace vont_test
