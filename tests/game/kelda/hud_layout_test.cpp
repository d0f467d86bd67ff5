// Kelda's level HUD laid out on three screens (16:9, a phone's 19.5:9 and a
// tablet's 4:3): the read-outs along the top (health, caption, timer, minimap,
// pause, siren) never overlap one another, and with each control set showing
// every control it can show at once, no two touch controls overlap; all of it
// lies wholly on the screen. Every level's briefing and story fit their box.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/world.hpp"
#include "engine/data/content.hpp"
#include "engine/data/scene_file.hpp"
#include "engine/input/on_screen_button.hpp"
#include "engine/input/on_screen_joystick.hpp"
#include "engine/render/font.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_layout.hpp"
#include "tests/support/kelda/mounted_bundle.hpp"

namespace {

struct Screen {
  const char* name;
  float width, height;
};

// Aspect ratio and pixel size both vary here, so an anchor or scale that suits one shape can still
// fail on another.
constexpr Screen kScreens[] = {{"1280x720", 1280, 720}, {"2340x1080", 2340, 1080}, {"1024x768", 1024, 768}};

// Strict comparisons on both axes: rectangles that only share an edge count as apart. One ending
// at x = 100 and another starting at x = 100 do not overlap; starting at 99 they do, if their y
// ranges cross as well.
bool overlap(const engine::Rect& a, const engine::Rect& b) {
  return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

// Looks at the object's own components only, so a label or icon inside a button is not counted as
// a second control lying over it.
bool touchControl(const engine::SceneObject& o) {
  return o.get<engine::Button>() || o.get<engine::Slider>() || o.get<engine::OnScreenButton>() ||
         o.get<engine::OnScreenJoystick>();
}

class KeldaHudLayout : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::SceneFiles files(engine::Content::get());
    auto scene = files.loadScene("scenes/kelda_gameplay.json");
    ASSERT_TRUE(scene.ok()) << scene.errors[0].text();
    // Only the root named Canvas moves into the world. The other roots stay with `scene` and are
    // destroyed when SetUp returns, so nothing may keep a pointer to them.
    for (auto& r : scene.roots)
      if (r->name == "Canvas") canvas = &world.adopt(std::move(r));
    ASSERT_NE(canvas, nullptr);
  }

  engine::SceneObject& at(const std::string& path) {
    engine::SceneObject* o = canvas->find(path);
    EXPECT_NE(o, nullptr) << path;
    return *o;
  }

  // The game layer with everything on it shown, and the control set `set`
  // with all of its controls (the transformation buttons share one place and
  // show one at a time: the first stands for them).
  void show(const std::string& set) {
    for (auto& child : canvas->children()) child->setActive(child->name == "Gameplay" || child->name == "Controls");
    for (auto& child : at("Gameplay").children()) child->setActive(true);
    // Each call sets every control set on or off, so a test can call show() again for the next
    // set. Children of the previous set may stay active themselves, but their parent is off and
    // laidOut() drops them.
    for (auto& s : at("Controls").children()) s->setActive(s->name == set || s->name == "TransformButtons");
    // These three are switched off, so they take no part in the overlap and screen-edge checks.
    for (auto& child : at("Controls/" + set).children())
      child->setActive(child->name != "SwipeArea" && child->name != "CrossHair" && child->name != "SwipeHint");
    bool first = true;
    for (auto& b : at("Controls/TransformButtons").children()) {
      b->setActive(first);
      first = false;
    }
  }

  // The laid-out rectangles of the active objects that `keep` accepts.
  template <class Keep>
  std::vector<engine::UiNode> laidOut(const Screen& screen, Keep keep) {
    // The rectangles are in the pixels of `screen`. activeInHierarchy() also rules out an active
    // object under a hidden parent.
    std::vector<engine::UiNode> out;
    for (const engine::UiNode& n : engine::layoutUi(world, {screen.width, screen.height}))
      if (n.object->activeInHierarchy() && keep(*n.object)) out.push_back(n);
    return out;
  }

  // Starting j at i + 1 compares each pair once and never a node with itself. Touching the
  // screen's edge is allowed. EXPECT rather than ASSERT lets one run report every clash.
  static void expectApartAndOnScreen(const std::vector<engine::UiNode>& nodes, const Screen& screen) {
    for (size_t i = 0; i < nodes.size(); ++i) {
      const engine::Rect& r = nodes[i].rect;
      EXPECT_TRUE(r.min.x >= 0 && r.min.y >= 0 && r.max.x <= screen.width && r.max.y <= screen.height)
          << nodes[i].object->name << " leaves the screen";
      for (size_t j = i + 1; j < nodes.size(); ++j)
        EXPECT_FALSE(overlap(r, nodes[j].rect)) << nodes[i].object->name << " overlaps " << nodes[j].object->name;
    }
  }

  // Declared before the world, so it is built first and destroyed last, outliving the scene
  // objects.
  kelda_test::MountedBundle bundle_;
  engine::World world;
  engine::SceneObject* canvas = nullptr;
};

TEST_F(KeldaHudLayout, TheReadOutsAlongTheTopNeverOverlap) {
  show("RobotControls");
  engine::SceneObject* gameplay = &at("Gameplay");
  for (const Screen& screen : kScreens) {
    SCOPED_TRACE(screen.name);
    // The direct children of the game layer: the panels, frames and buttons along the top.
    const auto nodes = laidOut(screen, [&](const engine::SceneObject& o) { return o.parent() == gameplay; });
    // Guards against an empty pass: with few or no nodes found, the overlap check would succeed
    // without testing anything.
    ASSERT_GE(nodes.size(), 6u);
    expectApartAndOnScreen(nodes, screen);
  }
}

TEST_F(KeldaHudLayout, TouchControlsOfEachSetNeitherOverlapNorLeaveTheScreen) {
  for (const char* set : {"RobotControls", "CarControls", "ShipControls", "PlaneControls"})
    for (const Screen& screen : kScreens) {
      SCOPED_TRACE(std::string(screen.name) + " " + set);
      show(set);
      // The game layer is shown too, so its own touch controls are checked against those of the
      // set.
      const auto nodes = laidOut(screen, [](const engine::SceneObject& o) { return touchControl(o); });
      ASSERT_FALSE(nodes.empty());
      expectApartAndOnScreen(nodes, screen);
    }
}

// The briefing and the story of each level, as the level templates hold them.
struct LevelTexts {
  std::string level, instruction, story;
};

std::vector<LevelTexts> levelTexts() {
  std::vector<LevelTexts> out;
  const auto folder = std::filesystem::path(VONT_SOURCE_DIR) / "content/kelda/templates/kelda/levels";
  for (int n = 1; n <= 12; ++n) {
    char name[32];
    // Two digits with a leading zero: n = 3 gives level_03.json. The name also labels the level in
    // failure messages.
    std::snprintf(name, sizeof name, "level_%02d.json", n);
    std::ifstream file(folder / name);
    EXPECT_TRUE(file) << name;
    std::stringstream text;
    text << file.rdbuf();
    const nlohmann::json root = nlohmann::json::parse(text.str(), nullptr, false);
    // A missing text becomes an empty string, which the fitting test skips.
    for (const auto& c : root.value("components", nlohmann::json::array()))
      if (c.value("type", "") == "Kelda_LevelStats")
        out.push_back({name, c.value("instruction", ""), c.value("storyTxt", "")});
  }
  return out;
}

TEST_F(KeldaHudLayout, EveryBriefingAndStoryFitsAboveItsBoxButton) {
  std::string why;
  std::ifstream fontFile(engine::kDefaultFontFile, std::ios::binary);
  // The extra parentheses around the first iterator keep the line from being parsed as a function
  // declaration.
  const std::string ttf((std::istreambuf_iterator<char>(fontFile)), std::istreambuf_iterator<char>());
  engine::FontAtlas font;
  ASSERT_TRUE(font.build(ttf, 48, why)) << why;
  const auto texts = levelTexts();
  ASSERT_EQ(texts.size(), 12u);
  for (auto& child : canvas->children()) child->setActive(child->name == "InstructionBox" || child->name == "StoryBox");
  for (const char* box : {"InstructionBox", "StoryBox"}) {
    engine::SceneObject& textObject = at(std::string(box) + "/Box/Text");
    const engine::SceneObject& close = at(std::string(box) + "/Box/Close");
    const float fontSize = textObject.get<engine::Text>()->fontSize;
    for (const Screen& screen : kScreens) {
      engine::Rect area{}, button{};
      float scale = 0;
      // Text area, scale and button come from the same layout pass, so they share one pixel space.
      // The scale stays 0 if the text object was not laid out, which the assertion below catches.
      for (const engine::UiNode& n : engine::layoutUi(world, {screen.width, screen.height})) {
        if (n.object == &textObject) area = n.rect, scale = n.scale;
        if (n.object == &close) button = n.rect;
      }
      ASSERT_GT(scale, 0) << box << " at " << screen.name;
      for (const LevelTexts& t : texts) {
        const std::string& s = std::string(box) == "StoryBox" ? t.story : t.instruction;
        if (s.empty()) continue;
        engine::TextLayout laid;
        font.layout(s, area.min, area.max, fontSize * scale, engine::TextAlign::upperLeft, true, laid);
        // Line height over baked height is the line spacing per unit of font size. If that ratio
        // were 1.25, size 24 at scale 2 would give 60 pixels a line, and five lines would end 300
        // below the area's top.
        const float bottom = area.min.y + font.lineHeight() * fontSize * scale / font.bakedHeight() *
                                               static_cast<float>(laid.lines.size());
        EXPECT_LE(bottom, area.max.y) << t.level << "'s " << box << " text runs " << laid.lines.size()
                                      << " lines, past its box at " << screen.name;
        // Checked apart from the area's own bottom, since the text area may reach down behind the
        // button.
        EXPECT_LE(bottom, button.min.y) << t.level << "'s " << box << " text runs under its button";
      }
    }
  }
}

}  // namespace
