// Which element a pointer reaches: the topmost one that catches pointers, and
// only an interactable, active, enabled button behind it fires.

#include <gtest/gtest.h>

#include <functional>

#include "engine/core/world.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_rect.hpp"
#include "engine/ui/ui_system.hpp"
#include "tests/engine/ui/ui_element.hpp"

namespace {

using engine::SceneObject;
using engine::vec2;
using Kind = engine::UiSystem::PointerKind;

// A canvas with one button at (100, 100), 200 x 80 units, that counts its taps.
struct Stage {
  Stage() {
    canvas.add<engine::Canvas>();
    button = &make("Button", canvas, {100, 100}, {200, 80});
    button->add<engine::Image>();
    auto& b = button->add<engine::Button>();
    // The action keeps the address of this stage, so a Stage has to stay where it was built and
    // must not be copied or moved.
    b.addAction([this] { ++taps; });
  }

  SceneObject& make(const char* name, SceneObject& parent, vec2 position, vec2 size) {
    return testing_support::uiElement(world, name, parent, position, size);
  }

  // Press and release at one point, then a frame, so the tests read the count only after the frame
  // has run.
  void click(vec2 p) {
    ui.pointer(Kind::down, p);
    ui.pointer(Kind::up, p);
    world.frame(1.0f / 60);
  }

  // Declared first because ui and canvas are initialised from it.
  engine::World world;
  engine::UiSystem& ui = world.system<engine::UiSystem>();
  SceneObject& canvas = world.create("Canvas");
  SceneObject* button;
  int taps = 0;
};

TEST(HitTest, OnlyAnUncoveredInteractableButtonFires) {
  struct Case {
    const char* name;
    std::function<void(Stage&)> arrange;
    vec2 at;
    int taps;
  };
  // The button covers 100..300 by 100..180, so (150, 140) is on it and (350, 140) is 50 units past
  // its right edge. The label starts at (110, 110) and is 100 by 30, so (120, 120) lies on both
  // the label and the button.
  const Case cases[] = {
      {"a click on the button", [](Stage&) {}, {150, 140}, 1},
      {"a click beside it", [](Stage&) {}, {350, 140}, 0},
      {"a click on its label, which lets pointers through",
       [](Stage& t) { t.make("Label", *t.button, {10, 10}, {100, 30}).add<engine::Text>().text = "Go"; }, {120, 120}, 1},
      {"a panel drawn over it",
       [](Stage& t) { t.make("Cover", t.canvas, {0, 0}, {640, 360}).add<engine::Panel>(); }, {150, 140}, 0},
      {"a panel over it that lets pointers through",
       [](Stage& t) { t.make("Glass", t.canvas, {0, 0}, {640, 360}).add<engine::Panel>().raycastTarget = false; },
       {150, 140}, 1},
      {"a panel under it",
       [](Stage& t) {
         auto& back = t.make("Back", t.canvas, {0, 0}, {640, 360});
         back.add<engine::Panel>();
         // Back is created after the button, so as a sibling it would cover it, just like the
         // Cover case above. As a child the button is drawn after its parent and comes out on top.
         // Both parents start at (0, 0), so the button keeps its place on the screen.
         t.button->setParent(&back);
       },
       {150, 140}, 1},
      {"not interactable", [](Stage& t) { t.button->get<engine::Button>()->interactable = false; }, {150, 140}, 0},
      {"inactive", [](Stage& t) { t.button->setActive(false); }, {150, 140}, 0},
      {"disabled", [](Stage& t) { t.button->get<engine::Button>()->setEnabled(false); }, {150, 140}, 0},
      {"a canvas of higher sort order on top",
       [](Stage& t) {
         auto& over = t.world.create("Over");
         // Cover sits under a second canvas, so it is the order between canvases that decides here
         // and not the order among siblings.
         over.add<engine::Canvas>().sortOrder = 1;
         t.make("Cover", over, {0, 0}, {640, 360}).add<engine::Image>();
       },
       {150, 140}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new stage for each case starts the count at 0 and undoes what the last case arranged.
    Stage t;
    c.arrange(t);
    t.click(c.at);
    EXPECT_EQ(t.taps, c.taps);
  }
}

TEST(HitTest, FiresOnReleaseOverTheSameButton) {
  Stage t;
  auto& ui = t.ui;
  auto* button = t.button;
  ui.pointer(Kind::down, {150, 140});
  t.world.frame(1.0f / 60);
  EXPECT_TRUE(button->get<engine::Button>()->pressed());
  // The press alone marks the button as pressed; the tap has to wait for the release.
  EXPECT_EQ(t.taps, 0);
  ui.pointer(Kind::move, {500, 500});
  ui.pointer(Kind::up, {500, 500});  // dragged off: no tap
  t.world.frame(1.0f / 60);
  EXPECT_EQ(t.taps, 0);
  EXPECT_FALSE(button->get<engine::Button>()->pressed());
  // A complete click afterwards must still count, so the abandoned press may leave nothing behind
  // that blocks the button.
  t.click({150, 140});
  EXPECT_EQ(t.taps, 1);
}

TEST(HitTest, ScalesWithTheScreen) {
  Stage t;
  t.ui.setScreen({2560, 1440});  // twice the reference: the button spans 200..600 x 200..360
  // This point hits the button at scale 1 but now lies left of 200 and above 200.
  t.click({150, 140});
  EXPECT_EQ(t.taps, 0);
  // This point would miss at scale 1, where the button ends at x 300, so the hit shows that
  // pointer positions are matched against the scaled layout.
  t.click({500, 300});
  EXPECT_EQ(t.taps, 1);
}

}  // namespace
