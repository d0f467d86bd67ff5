// On-screen controls that take their rectangles from the UI layout answer
// pointers where their images are drawn, at any screen size.

#include <gtest/gtest.h>

#include <ostream>

#include "engine/core/world.hpp"
#include "engine/input/input_system.hpp"
#include "engine/input/on_screen_joystick.hpp"
#include "engine/input/virtual_input.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/ui_rect.hpp"
#include "engine/ui/ui_system.hpp"

namespace {

using engine::vec2;

// Pixels are counted from the top left, so on a 1280x720 screen the top edge is 720 - 50 - 200 =
// 470.
struct Screen {
  glm::ivec2 size;
  engine::vec4 rect;  // where a 200-unit joystick 50 units from the bottom left lands, in pixels
};

// GoogleTest finds this by argument type and uses it to describe the parameter of a failing case.
void PrintTo(const Screen& s, std::ostream* os) {
  *os << s.size.x << "x" << s.size.y << " screen: joystick at " << s.rect.x << ", " << s.rect.y << " size " << s.rect.z
      << "x" << s.rect.w;
}

class ControlPlacement : public ::testing::TestWithParam<Screen> {
 protected:
  // The virtual input is one shared object that outlives each test. Clearing it on both sides
  // keeps an axis left at 1 from leaking in or out.
  ControlPlacement() { engine::VirtualInput::get().clear(); }
  ~ControlPlacement() override { engine::VirtualInput::get().clear(); }
};

TEST_P(ControlPlacement, TheJoystickSitsOnItsImageAndItsKnobFollowsTheFinger) {
  const Screen& screen = GetParam();
  engine::World world;
  auto& input = world.system<engine::InputSystem>();
  auto& ui = world.system<engine::UiSystem>();
  ui.setScreen(screen.size);
  auto& canvas = world.create("Canvas");
  canvas.add<engine::Canvas>();  // 1280x720 reference, scaled with the screen
  auto& stickObject = world.create("Joystick", &canvas);
  auto& r = stickObject.add<engine::UiRect>();
  // {0, 1} is the bottom left corner, with y growing downwards, so the negative y in the position
  // lifts the stick 50 units off the bottom edge.
  r.anchorMin = r.anchorMax = r.pivot = {0, 1};
  r.position = {50, -50};
  r.size = {200, 200};
  stickObject.add<engine::Image>();
  auto& knob = world.create("Knob", &stickObject);
  knob.add<engine::UiRect>().size = {80, 80};
  auto& stick = stickObject.add<engine::OnScreenJoystick>();
  stick.rectFromUi = true;
  stick.knob = &knob;

  const vec2 centre{screen.rect.x + screen.rect.z / 2, screen.rect.y + screen.rect.w / 2};
  // Pixels per canvas unit: 1, 2 and 0.5 for the three screens.
  const float scale = screen.rect.z / 200;
  // Both events are queued before any frame has run. The layout has to place the joystick before
  // the input is handled, or the touch would be tested against a rectangle not yet set.
  input.queuePointer({1, engine::PointerEvent::Phase::down, centre});
  // 100 units is half the stick's width, so the finger ends at the edge of the ring and the axis
  // reads a full 1.
  input.queuePointer({1, engine::PointerEvent::Phase::move, centre + vec2(100, 0) * scale});
  world.frame(1.0f / 60);
  EXPECT_EQ(stick.rect, screen.rect) << "placed before the first pointer arrived";
  EXPECT_NEAR(engine::VirtualInput::get().axisRaw("Horizontal"), 1, 1e-4f);

  world.frame(1.0f / 60);
  // The knob moves in canvas units, not pixels: at 640x360 the finger travels 50 pixels and the
  // knob still moves 100.
  EXPECT_EQ(knob.get<engine::UiRect>()->position, vec2(100, 0)) << "the knob at the ring's edge, in canvas units";

  input.queuePointer({1, engine::PointerEvent::Phase::up, centre});
  // A new finger lands 2 pixels left of the image, at x = 48 on the first screen. Lifting the
  // first finger beforehand lets the knob return to its middle.
  input.queuePointer({2, engine::PointerEvent::Phase::down, vec2(screen.rect.x - 2, centre.y)});
  world.frames(2, 1.0f / 60);
  EXPECT_FALSE(stick.touched()) << "a finger just beside the image misses the joystick";
  EXPECT_EQ(knob.get<engine::UiRect>()->position, vec2(0, 0));
}

// All three screens share the 16:9 shape of the reference, so one factor scales both axes: at
// 2560x1440 it is 2, and the top edge is 1440 - 100 - 400 = 940.
INSTANTIATE_TEST_SUITE_P(Screens, ControlPlacement,
                         ::testing::Values(Screen{{1280, 720}, {50, 470, 200, 200}},
                                           Screen{{2560, 1440}, {100, 940, 400, 400}},
                                           Screen{{640, 360}, {25, 235, 100, 100}}));

}  // namespace
