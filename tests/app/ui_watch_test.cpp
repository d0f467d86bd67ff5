// The screen changes a run traces: panels shown and hidden, texts once they
// settle, button faces; what a scene starts with is not traced.

#include "app/ui_watch.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/trace.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"

namespace {

class UiWatchTest : public ::testing::Test {
 protected:
  UiWatchTest() {
    auto& canvas = world.create("Canvas");
    canvas.add<engine::Canvas>();
    box = &world.create("Box", &canvas);
    text = &world.create("Line", box).add<engine::Text>();
    auto& button = world.create("Get", &canvas);
    button.add<engine::Button>();
    face = &button.add<engine::Image>();
    face->sprite = "textures/download.png";
    world.create("Hud");  // not under a canvas: never looked at
  }

  // Frames of 0.05 s, each looked at; the events traced meanwhile as "EVENT:DETAIL@FRAME".
  std::vector<std::string> frames(int n, bool sceneChanged = false) {
    std::vector<std::string> out;
    engine::trace::Capture trace;
    for (int i = 0; i < n; ++i) {
      world.frame(0.05f);
      watch.observe(world, sceneChanged && i == 0);
    }
    for (auto& e : trace.events()) {
      std::string detail = e["event"] == "panel" ? e["path"].get<std::string>() + (e["shown"] ? "+" : "-")
                           : e["event"] == "text" ? e["text"].get<std::string>()
                                                  : e["sprite"].get<std::string>();
      out.push_back(e["event"].get<std::string>() + ":" + detail + "@" + std::to_string(e["frame"].get<long long>()));
    }
    return out;
  }

  engine::World world;
  app::UiWatch watch;
  engine::SceneObject* box = nullptr;
  engine::Text* text = nullptr;
  engine::Image* face = nullptr;
};

TEST_F(UiWatchTest, TracesChangesNotTheStartingState) {
  text->text = "Hello";
  EXPECT_TRUE(frames(2, true).empty()) << "the baseline";

  // Typed letter by letter, one a frame (frames 3 to 7): traced once, 0.25 s after the last.
  std::vector<std::string> typed;
  for (const char* step : {"W", "Wa", "Wat", "Watc", "Watch"}) {
    text->text = step;
    for (auto& e : frames(1)) typed.push_back(e);
  }
  for (auto& e : frames(6)) typed.push_back(e);
  EXPECT_EQ(typed, (std::vector<std::string>{"text:Watch@12"}));

  face->sprite = "textures/available.png";
  box->setActive(false);
  EXPECT_EQ(frames(1), (std::vector<std::string>{"panel:Canvas/Box-@14", "face:textures/available.png@14"}));
  box->setActive(true);
  EXPECT_EQ(frames(1), (std::vector<std::string>{"panel:Canvas/Box+@15"}));
}

TEST_F(UiWatchTest, ATextHiddenBeforeItSettlesIsNotTracedAndANewSceneStartsAfresh) {
  frames(1, true);
  text->text = "Half a sen";
  frames(1);
  box->setActive(false);
  EXPECT_EQ(frames(8), (std::vector<std::string>{"panel:Canvas/Box-@3"}));

  box->setActive(true);
  text->text = "Other";
  face->sprite = "textures/other.png";
  EXPECT_TRUE(frames(8, true).empty()) << "after a scene change, what shows is the new baseline";
}

}  // namespace
