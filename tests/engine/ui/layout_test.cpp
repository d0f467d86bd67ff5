// Where UI elements go: anchors, pivots, canvas scaling, and the drawing order.

#include <gtest/gtest.h>

#include "engine/core/world.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/ui_layout.hpp"
#include "engine/ui/ui_rect.hpp"

namespace {

using engine::Rect;
using engine::UiRect;
using engine::vec2;

// Compares within a thousandth of a unit, since scaled and pivoted positions are float results.
void expectRect(const Rect& r, vec2 min, vec2 max) {
  EXPECT_NEAR(r.min.x, min.x, 1e-3f);
  EXPECT_NEAR(r.min.y, min.y, 1e-3f);
  EXPECT_NEAR(r.max.x, max.x, 1e-3f);
  EXPECT_NEAR(r.max.y, max.y, 1e-3f);
}

TEST(UiRect, PlacesByAnchorsPivotAndScale) {
  struct Case {
    const char* name;
    vec2 anchorMin, anchorMax, pivot, position, size;
    float scale;
    vec2 min, max;
  };
  // The expected corners can be worked out by hand. Pinned to the centre, the anchor point is 100
  // + 0.5 * 400 = 300 in x, and a pivot of 0.5 takes off half the width of 40, giving 280..320.
  // Stretched with a margin, the width is the parent's 400 plus the size of -20, so 380 around the
  // same centre: 110..490. With a scale of 2, the left edge is 100 + 10 * 2 = 120 and the width 40
  // * 2 = 80.
  const Rect parent{{100, 50}, {500, 250}};  // 400 x 200
  const Case cases[] = {
      {"pinned to the centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {40, 20}, 1, {280, 140}, {320, 160}},
      {"pinned top left, pivot top left", {0, 0}, {0, 0}, {0, 0}, {10, 5}, {40, 20}, 1, {110, 55}, {150, 75}},
      {"pinned bottom right, pivot bottom right", {1, 1}, {1, 1}, {1, 1}, {-10, -5}, {40, 20}, 1, {450, 225}, {490, 245}},
      {"stretched over the parent", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, 1, {100, 50}, {500, 250}},
      {"stretched with a margin", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -10}, 1, {110, 55}, {490, 245}},
      {"a strip along the top", {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 30}, 1, {100, 50}, {500, 80}},
      {"scaled twice: offsets and sizes grow", {0, 0}, {0, 0}, {0, 0}, {10, 5}, {40, 20}, 2, {120, 60}, {200, 100}},
      {"scaled twice: anchors stay fractions", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, 2, {300, 150}, {300, 150}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All five fields are overwritten below, so no case depends on the defaults of UiRect.
    UiRect r;
    r.anchorMin = c.anchorMin;
    r.anchorMax = c.anchorMax;
    r.pivot = c.pivot;
    r.position = c.position;
    r.size = c.size;
    expectRect(r.place(parent, c.scale), c.min, c.max);
  }
}

TEST(Canvas, ScalesWithTheScreen) {
  struct Case {
    vec2 screen;
    float match;
    bool scaleWithScreen;
    float scale;
  };
  // A screen of 2560 x 720 is twice the reference width and exactly its height. A match of 0 takes
  // the width's 2, a match of 1 the height's 1, and 0.5 gives the square root of 2 * 1, about
  // 1.41421, not the plain average of 1.5. With scaleWithScreen off the scale stays 1 on any of
  // these screens.
  const Case cases[] = {
      {{1280, 720}, 0.5f, true, 1},    {{2560, 1440}, 0.5f, true, 2},  {{2560, 720}, 0, true, 2},
      {{2560, 720}, 1, true, 1},       {{2560, 720}, 0.5f, true, 1.41421f}, {{640, 360}, 0.5f, true, 0.5f},
      {{2560, 1440}, 0.5f, false, 1},
  };
  for (const Case& c : cases) {
    // The canvas belongs to no object or world here: its own fields and the screen size are enough
    // for the scale.
    engine::Canvas canvas;
    canvas.match = c.match;
    canvas.scaleWithScreen = c.scaleWithScreen;
    EXPECT_NEAR(canvas.scaleFor(c.screen), c.scale, 1e-4f) << c.screen.x << "x" << c.screen.y << " match " << c.match;
  }
}

TEST(UiLayout, FollowsTheScreenAndDrawsCanvasesBySortOrder) {
  engine::World world;
  // Top is created before Bottom but expected after it, so creation order alone cannot pass this
  // test.
  auto& top = world.create("Top");
  top.add<engine::Canvas>().sortOrder = 5;
  auto& bottom = world.create("Bottom");
  bottom.add<engine::Canvas>().sortOrder = -1;
  auto& badge = world.create("Badge", &bottom);
  auto& r = badge.add<UiRect>();
  // Anchors and pivot all at (1, 0) hang the badge by its own top right corner from that of the
  // canvas. At scale 2 its 100 x 50 become 200 x 100, so it starts at 2560 - 200 = 2360.
  r.anchorMin = r.anchorMax = r.pivot = {1, 0};
  r.size = {100, 50};
  world.create("Hidden", &bottom).setActive(false);
  world.create("Filler", &top);

  auto nodes = engine::layoutUi(world, {2560, 1440});
  // Five objects exist but four nodes are expected, because the inactive one is left out. The test
  // must stop here on a wrong count, as the lines below index the nodes.
  ASSERT_EQ(nodes.size(), 4u);
  EXPECT_EQ(nodes[0].object, &bottom);
  EXPECT_EQ(nodes[1].object, &badge);
  EXPECT_EQ(nodes[2].object, &top);
  EXPECT_EQ(nodes[3].object->name, "Filler");
  expectRect(nodes[1].rect, {2360, 0}, {2560, 100});  // twice the reference size, in the top-right corner
  expectRect(nodes[3].rect, {0, 0}, {2560, 1440});     // no UiRect: fills its parent
}

}  // namespace
