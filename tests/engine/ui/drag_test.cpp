// Drags on a UI panel reach its DragHandler behaviour: begin on the first
// movement, one event per movement with the pixels moved (y up), end on release.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/world.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/drag_handler.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/ui_rect.hpp"
#include "engine/ui/ui_system.hpp"
#include "tests/engine/ui/ui_element.hpp"

namespace {

using engine::SceneObject;
using engine::vec2;
using Kind = engine::UiSystem::PointerKind;

// Writes each event as "begin dx,dy", "drag dx,dy" or "end dx,dy".
class DragLog : public engine::Behaviour, public engine::DragHandler {
 public:
  std::vector<std::string> events;
  void onBeginDrag(const engine::PointerDrag& d) override { note("begin", d); }
  void onDrag(const engine::PointerDrag& d) override { note("drag", d); }
  void onEndDrag(const engine::PointerDrag& d) override { note("end", d); }

 private:
  // The casts cut each delta to whole numbers, so a log entry can be compared as plain text: a
  // delta of (10, 5) logged as a drag becomes "drag 10,5". A fraction would be dropped towards
  // zero, which is why the pointer positions in these tests are whole pixels.
  void note(const char* what, const engine::PointerDrag& d) {
    events.push_back(std::string(what) + " " + std::to_string(static_cast<int>(d.delta.x)) + "," +
                     std::to_string(static_cast<int>(d.delta.y)));
  }
};

// A canvas with a touch panel at (100, 100), 400 x 300, that logs its drags.
struct Stage {
  Stage() {
    canvas.add<engine::Canvas>();
    panel = &make("TouchPanel", canvas, {100, 100}, {400, 300});
    panel->add<engine::Image>();
    log = &panel->add<DragLog>();
  }

  SceneObject& make(const char* name, SceneObject& parent, vec2 position, vec2 size) {
    return testing_support::uiElement(world, name, parent, position, size);
  }

  // The world must stay the first member. Members are built in the order they are declared, and
  // the initialisers of ui and canvas already call into it.
  engine::World world;
  engine::UiSystem& ui = world.system<engine::UiSystem>();
  SceneObject& canvas = world.create("Canvas");
  // The panel and the log have no value until the constructor body sets them. Both point at things
  // living in the world, so they are good only as long as this stage.
  SceneObject* panel;
  DragLog* log;
};

TEST(Drag, APanelFollowsThePointerPressedOnIt) {
  using Events = std::vector<std::string>;
  struct Case {
    const char* name;
    // Runs on a finished stage before the press, so a case can add elements or switch the handler
    // off.
    std::function<void(Stage&)> arrange;
    vec2 down;
    std::vector<vec2> moves;  // then released where the last move ended
    Events expected;
  };
  // Expected deltas are new minus old in x and old minus new in y, because screen y grows
  // downwards. In the first case 200 to 210 and 200 to 195 give 10,5, then 210 to 213 and 195 to
  // 197 give 3,-2. The first movement is logged twice, as the begin and as a drag with the same
  // delta. The release happens where the last move ended, hence "end 0,0".
  const Case cases[] = {
      {"a drag right and up, then down",
       [](Stage&) {},
       {200, 200},
       {{210, 195}, {213, 197}},
       {"begin 10,5", "drag 10,5", "drag 3,-2", "end 0,0"}},
      {"a press without movement", [](Stage&) {}, {200, 200}, {}, {}},
      {"a move to where it already is", [](Stage&) {}, {200, 200}, {{200, 200}}, {}},
      {"pressed beside the panel", [](Stage&) {}, {50, 50}, {{80, 80}}, {}},
      {"a drag that leaves the panel keeps going", [](Stage&) {}, {450, 200}, {{700, 200}},
       {"begin 250,0", "drag 250,0", "end 0,0"}},
      {"pressed on an image inside the panel",
       [](Stage& s) { s.make("Hint", *s.panel, {10, 10}, {50, 50}).add<engine::Image>(); },
       {120, 120},
       {{121, 120}},
       {"begin 1,0", "drag 1,0", "end 0,0"}},
      {"a panel drawn over it", [](Stage& s) { s.make("Cover", s.canvas, {0, 0}, {640, 360}).add<engine::Panel>(); },
       {200, 200},
       {{210, 200}},
       {}},
      {"its handler switched off", [](Stage& s) { s.log->setEnabled(false); }, {200, 200}, {{210, 200}}, {}},
  };
  for (const Case& c : cases) {
    // A new stage for each case keeps the log and the added elements of one case out of the next.
    Stage s;
    c.arrange(s);
    s.ui.pointer(Kind::down, c.down);
    for (vec2 m : c.moves) s.ui.pointer(Kind::move, m);
    // A case without moves is released where it was pressed, since back() must not be called on an
    // empty vector.
    s.ui.pointer(Kind::up, c.moves.empty() ? c.down : c.moves.back());
    // One frame follows all the pointer calls, and two moves made before it must still show up as
    // two separate drag events.
    s.world.frame(1.0f / 60);
    EXPECT_EQ(s.log->events, c.expected) << c.name;
  }
}

TEST(Drag, EachFrameDeliversTheMovementSinceTheLastEvent) {
  Stage s;
  s.ui.pointer(Kind::down, {200, 200});
  // A frame with the pointer held but not moved must leave no entry in the log.
  s.world.frame(1.0f / 60);
  s.ui.pointer(Kind::move, {204, 200});
  s.world.frame(1.0f / 60);
  // Only y changes since the last event, so this gives 0,10 and not 4,10, the distance from the
  // press.
  s.ui.pointer(Kind::move, {204, 190});
  s.world.frame(1.0f / 60);
  s.log->setEnabled(false);  // switched off mid-drag: no more events
  s.ui.pointer(Kind::move, {230, 190});
  s.ui.pointer(Kind::up, {230, 190});
  s.world.frame(1.0f / 60);
  EXPECT_EQ(s.log->events, (std::vector<std::string>{"begin 4,0", "drag 4,0", "drag 0,10"}));
}

TEST(Drag, AButtonInsideTheDraggedPanelStillFires) {
  Stage s;
  int taps = 0;
  // The position counts from the panel's corner at (100, 100), so the button covers 400..480 by
  // 300..380. The press at (420, 320) and the release at (425, 320) are both inside it, which the
  // tap needs.
  SceneObject& button = s.make("Fire", *s.panel, {300, 200}, {80, 80});
  button.add<engine::Image>();
  button.add<engine::Button>().addAction([&] { ++taps; });
  s.ui.pointer(Kind::down, {420, 320});
  s.ui.pointer(Kind::move, {425, 320});
  s.ui.pointer(Kind::up, {425, 320});
  s.world.frame(1.0f / 60);
  EXPECT_EQ(taps, 1);
  // The same press serves both: the button counts its tap while the panel around it logs the whole
  // drag.
  EXPECT_EQ(s.log->events, (std::vector<std::string>{"begin 5,0", "drag 5,0", "end 0,0"}));
}

}  // namespace
