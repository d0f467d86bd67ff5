// The desktop bindings fed with SDL events made by hand (no window or
// device needed), read back as virtual inputs.

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <functional>

#include "engine/core/world.hpp"
#include "engine/input/cursor.hpp"
#include "engine/input/on_screen_button.hpp"
#include "engine/input/sdl_input.hpp"
#include "engine/input/swipe_area.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/ui_system.hpp"
#include "tests/engine/ui/ui_element.hpp"

namespace {

class SdlInputTest : public ::testing::Test {
 protected:
  SdlInputTest() {
    in.clear();
    auto owned = std::make_unique<engine::SdlInput>();
    sdl = owned.get();
    engine::InputSystem::of(world).attach(std::move(owned));
  }
  ~SdlInputTest() override {
    in.clear();
    engine::Cursor::setLockState(engine::CursorLock::none);
  }

  void key(SDL_Scancode code, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = code;
    sdl->handle(e);
  }
  void padButton(int pad, SDL_GameControllerButton b, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.which = pad;
    e.cbutton.button = static_cast<Uint8>(b);
    sdl->handle(e);
  }
  void padAxis(int pad, SDL_GameControllerAxis a, float value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = pad;
    e.caxis.axis = static_cast<Uint8>(a);
    e.caxis.value = static_cast<Sint16>(value * 32767);
    sdl->handle(e);
  }
  void mouseButton(int x, int y, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    sdl->handle(e);
  }
  void mouseButtonCode(int button, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = static_cast<Uint8>(button);
    sdl->handle(e);
  }
  void frame() { world.frame(1.0f / 60); }

  engine::VirtualInput& in = engine::VirtualInput::get();
  engine::World world;
  engine::SdlInput* sdl = nullptr;
};

TEST_F(SdlInputTest, KeysDriveButtonsAndAxesWithOneFrameEdges) {
  key(SDL_SCANCODE_W, true);
  key(SDL_SCANCODE_A, true);
  frame();
  EXPECT_TRUE(in.pressed("Forward"));
  EXPECT_FLOAT_EQ(in.axisRaw("Vertical"), 1);
  EXPECT_FLOAT_EQ(in.axisRaw("Horizontal"), -1);
  key(SDL_SCANCODE_D, true);  // both ways at once cancel out
  frame();
  EXPECT_FALSE(in.pressed("Forward"));
  EXPECT_TRUE(in.held("Forward"));
  EXPECT_FLOAT_EQ(in.axisRaw("Horizontal"), 0);
  key(SDL_SCANCODE_W, false);
  key(SDL_SCANCODE_UP, true);  // another key on the same button keeps it held
  frame();
  EXPECT_TRUE(in.held("Forward"));
  EXPECT_FALSE(in.released("Forward"));
  key(SDL_SCANCODE_UP, false);
  frame();
  EXPECT_TRUE(in.released("Forward"));
  EXPECT_FLOAT_EQ(in.axisRaw("Vertical"), 0);
}

TEST_F(SdlInputTest, ControllersDriveSticksTriggersAndButtons) {
  struct Case {
    SDL_GameControllerAxis axis;
    float reading;
    const char* name;
    float expected;
  } cases[] = {
      {SDL_CONTROLLER_AXIS_LEFTX, 0.6f, "Horizontal", 0.6f},
      {SDL_CONTROLLER_AXIS_LEFTY, -0.5f, "Vertical", 0.5f},  // pushed up
      {SDL_CONTROLLER_AXIS_LEFTX, 0.1f, "Horizontal", 0},     // inside the dead zone
      {SDL_CONTROLLER_AXIS_RIGHTX, 0.8f, "Joystick Look X", 0.8f},
      {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.3f, "Xbox R Trigger", 0.3f},
  };
  for (auto& c : cases) {
    padAxis(7, c.axis, c.reading);
    frame();
    EXPECT_NEAR(in.axisRaw(c.name), c.expected, 1e-3f) << c.name << " at " << c.reading;
  }
  EXPECT_FALSE(in.held("Fire"));  // the trigger counts as a button past half way
  padAxis(7, SDL_CONTROLLER_AXIS_RIGHTX, 0);
  padAxis(7, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0);
  padAxis(7, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.9f);
  padButton(7, SDL_CONTROLLER_BUTTON_Y, true);
  padButton(7, SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
  frame();
  EXPECT_TRUE(in.held("Fire"));
  EXPECT_TRUE(in.pressed("ShootingMode"));
  EXPECT_FLOAT_EQ(in.axisRaw("Xbox Dpad X"), -1);
  EXPECT_TRUE(in.held("Left"));
  EXPECT_FLOAT_EQ(in.axisRaw("Horizontal"), -1) << "the d-pad steers as the left stick does";
}

TEST_F(SdlInputTest, IJKLLookAsTheRightStickPushedPartOfTheWay) {
  struct Case {
    SDL_Scancode key;
    const char* axis;
    float expected;
  } cases[] = {
      {SDL_SCANCODE_L, "Joystick Look X", 0.65f},
      {SDL_SCANCODE_J, "Joystick Look X", -0.65f},
      {SDL_SCANCODE_I, "Joystick Look Y", 0.65f},
      {SDL_SCANCODE_K, "Joystick Look Y", -0.65f},
  };
  for (const Case& c : cases) {
    key(c.key, true);
    frame();
    EXPECT_NEAR(in.axisRaw(c.axis), c.expected, 1e-5f) << c.axis;
    EXPECT_FLOAT_EQ(in.axis("Mouse X"), 0) << "the look keys leave the mouse axes alone";
    key(c.key, false);
    frame();
    EXPECT_FLOAT_EQ(in.axisRaw(c.axis), 0) << c.axis;
  }
}

TEST_F(SdlInputTest, MouseMovementAndWheelAreDeltaAxesForOneFrame) {
  SDL_Event move{};
  move.type = SDL_MOUSEMOTION;
  move.motion.xrel = 30;
  move.motion.yrel = 10;
  sdl->handle(move);
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.y = 2;
  sdl->handle(wheel);
  frame();
  EXPECT_FLOAT_EQ(in.axis("Mouse X"), 3);
  EXPECT_FLOAT_EQ(in.axis("Mouse Y"), -1);
  EXPECT_FLOAT_EQ(in.axis("Mouse ScrollWheel"), 0.2f);
  EXPECT_FLOAT_EQ(in.axis("Mouse Scroll Wheel"), 0.2f);
  frame();
  EXPECT_FLOAT_EQ(in.axis("Mouse X"), 0);
}

TEST_F(SdlInputTest, AClickOnAnOnScreenButtonPressesItAndNotTheMouseBinding) {
  auto& b = world.create("Missile").add<engine::OnScreenButton>();
  b.rect = {0, 0, 100, 100};
  b.button = "FireMissile";
  mouseButton(50, 50, true);
  frame();
  EXPECT_TRUE(in.pressed("FireMissile"));
  EXPECT_FALSE(in.held("Fire"));
  mouseButton(50, 50, false);
  mouseButton(500, 500, true);  // off the controls: the mouse's own bindings
  frame();
  EXPECT_TRUE(in.released("FireMissile"));
  EXPECT_TRUE(in.pressed("Fire"));
}

TEST_F(SdlInputTest, WhileTheCursorIsLockedClicksFireInsteadOfTouchingTheControls) {
  // Aiming locks the pointer at the window's centre, where the swipe area
  // (the right half of the screen) begins: a click there must fire.
  auto& swipe = world.create("Swipe").add<engine::SwipeArea>();
  swipe.rect = {640, 0, 640, 720};
  engine::Cursor::setLockState(engine::CursorLock::locked);
  mouseButton(640, 360, true);
  frame();
  EXPECT_TRUE(in.pressed("FireBullets"));
  EXPECT_TRUE(in.pressed("Fire"));
  EXPECT_FALSE(swipe.touched());
  SDL_Event move{};
  move.type = SDL_MOUSEMOTION;
  move.motion.state = SDL_BUTTON_LMASK;
  move.motion.x = 700;
  move.motion.xrel = 60;
  sdl->handle(move);
  frame();
  EXPECT_TRUE(in.held("FireBullets"));
  EXPECT_FLOAT_EQ(in.axis("HorizontalSwipe"), 0) << "a locked drag aims through the mouse axes only";
  EXPECT_FLOAT_EQ(in.axis("Mouse X"), 6);
  mouseButton(640, 360, false);
  frame();
  EXPECT_TRUE(in.released("FireBullets"));

  // Unlocked, the same click lands on the swipe area; one that began there
  // ends there even if the cursor locks in between.
  engine::Cursor::setLockState(engine::CursorLock::none);
  mouseButton(640, 360, true);
  frame();
  EXPECT_TRUE(swipe.touched());
  EXPECT_FALSE(in.held("FireBullets"));
  engine::Cursor::setLockState(engine::CursorLock::locked);
  mouseButton(640, 360, false);
  frame();
  EXPECT_FALSE(swipe.touched());
  EXPECT_FALSE(in.held("FireBullets"));
}

TEST_F(SdlInputTest, ALockedPointerNeitherPressesNorReleasesTheButtonsUnderIt) {
  // Kelda's AIM button switches shooting mode, which locks and hides the
  // pointer; the pointer may still rest over AIM (and over an on-screen FIRE
  // beside it) when the player holds the left button to fire.
  auto& ui = world.system<engine::UiSystem>();
  sdl->onPointer = [&ui](const engine::PointerEvent& e) {
    using K = engine::UiSystem::PointerKind;
    using P = engine::PointerEvent::Phase;
    ui.pointer(e.phase == P::down ? K::down : e.phase == P::move ? K::move : K::up, e.position, e.id);
  };
  auto& canvas = world.create("Canvas");
  canvas.add<engine::Canvas>();
  auto& aim = testing_support::uiElement(world, "Aim", canvas, {1000, 500}, {110, 110});
  aim.add<engine::Image>();
  int toggles = 0;
  aim.add<engine::Button>().addAction([&] {
    ++toggles;
    engine::Cursor::setLockState(toggles % 2 ? engine::CursorLock::locked : engine::CursorLock::none);
  });
  auto& fire = world.create("Fire").add<engine::OnScreenButton>();
  fire.rect = {1000, 500, 110, 110};
  fire.button = "FireMissile";

  mouseButton(1050, 550, true);
  mouseButton(1050, 550, false);
  frame();
  frame();
  ASSERT_EQ(toggles, 1) << "unlocked, a click on AIM reaches it";
  ASSERT_EQ(engine::Cursor::lockState(), engine::CursorLock::locked);

  mouseButton(1050, 550, true);
  frame();
  EXPECT_TRUE(in.held("FireBullets"));
  EXPECT_FALSE(in.held("FireMissile"));
  frame();
  mouseButton(1050, 550, false);
  frame();
  frame();
  EXPECT_EQ(toggles, 1) << "the release of a locked click switched shooting mode off";
  EXPECT_TRUE(in.released("FireBullets") || !in.held("FireBullets"));
  EXPECT_FALSE(in.held("FireMissile"));
  EXPECT_FALSE(fire.touched());

  // A quick locked click within one frame, and one dragged across AIM.
  mouseButton(1050, 550, true);
  mouseButton(1050, 550, false);
  frame();
  EXPECT_TRUE(in.pressed("FireBullets"));
  SDL_Event drag{};
  drag.type = SDL_MOUSEMOTION;
  drag.motion.state = SDL_BUTTON_LMASK;
  drag.motion.x = 1060;
  drag.motion.y = 560;
  mouseButton(900, 550, true);
  sdl->handle(drag);
  mouseButton(1060, 560, false);
  frame();
  frame();
  EXPECT_EQ(toggles, 1);
  EXPECT_EQ(engine::Cursor::lockState(), engine::CursorLock::locked);
}

TEST_F(SdlInputTest, PointersAreInDrawablePixelsOnADenseScreen) {
  // A window of 1280x720 points drawn at 2560x1440 pixels: the controls are
  // laid out in pixels, SDL's mouse reports points.
  sdl->setScreenSize({2560, 1440}, engine::vec2{1280, 720});
  auto& b = world.create("Jump").add<engine::OnScreenButton>();
  b.rect = {2000, 1200, 200, 200};
  b.button = "Jump";
  std::vector<engine::vec2> seen;
  sdl->onPointer = [&](const engine::PointerEvent& e) { seen.push_back(e.position); };
  mouseButton(1050, 650, true);
  frame();
  EXPECT_TRUE(in.pressed("Jump"));
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0], engine::vec2(2100, 1300));
  mouseButton(1050, 650, false);
  frame();
  EXPECT_TRUE(in.released("Jump"));
}

TEST_F(SdlInputTest, ATapWithinOneFrameIsHeldForAFrameThenReleased) {
  // Down and up again before the next input phase, as a quick tap at a low
  // frame rate arrives: each binding is pressed and held for one frame, then
  // released in the next.
  struct Case {
    const char* what;
    std::function<void(bool)> send;  // down or up
    const char* button;
  };
  const Case cases[] = {
      {"Escape", [&](bool down) { key(SDL_SCANCODE_ESCAPE, down); }, "Pause"},
      {"Q", [&](bool down) { key(SDL_SCANCODE_Q, down); }, "ShootingMode"},
      {"right mouse button", [&](bool down) { mouseButtonCode(SDL_BUTTON_RIGHT, down); }, "Zoom"},
      {"pad Y", [&](bool down) { padButton(3, SDL_CONTROLLER_BUTTON_Y, down); }, "ShootingMode"},
  };
  for (const Case& c : cases) {
    c.send(true);
    c.send(false);
    frame();
    EXPECT_TRUE(in.pressed(c.button)) << c.what;
    EXPECT_TRUE(in.held(c.button)) << c.what;
    EXPECT_FALSE(in.released(c.button)) << c.what;
    frame();
    EXPECT_TRUE(in.released(c.button)) << c.what;
    EXPECT_FALSE(in.held(c.button)) << c.what;
    frame();
    EXPECT_FALSE(in.released(c.button) || in.pressed(c.button) || in.held(c.button)) << c.what << ": one tap, one press";
  }
  // A key tapped while another key on the same button is held changes nothing.
  key(SDL_SCANCODE_W, true);
  frame();
  key(SDL_SCANCODE_UP, true);
  key(SDL_SCANCODE_UP, false);
  frame();
  frame();
  EXPECT_TRUE(in.held("Forward"));
  EXPECT_FALSE(in.released("Forward"));
}

TEST_F(SdlInputTest, AnAxisSaysWhetherKeysOrASticksMovedItLast) {
  struct Step {
    std::function<void()> act;
    float value;
    bool digital;
  };
  const Step steps[] = {
      {[&] { key(SDL_SCANCODE_D, true); }, 1, true},
      {[&] { key(SDL_SCANCODE_D, false); }, 0, true},  // let go: still the keys'
      {[&] { padAxis(1, SDL_CONTROLLER_AXIS_LEFTX, 0.5f); }, 0.5f, false},
      {[&] { padAxis(1, SDL_CONTROLLER_AXIS_LEFTX, 0); }, 0, false},
      {[&] { padAxis(1, SDL_CONTROLLER_AXIS_LEFTX, 0.5f), key(SDL_SCANCODE_D, true); }, 1, true},  // the keys push further
      {[&] { padAxis(1, SDL_CONTROLLER_AXIS_LEFTX, 1), key(SDL_SCANCODE_D, false); }, 1, false},
  };
  int n = 0;
  for (const Step& s : steps) {
    s.act();
    frame();
    EXPECT_NEAR(in.axisRaw("Horizontal"), s.value, 1e-3f) << "step " << n;
    EXPECT_EQ(in.axisDigital("Horizontal"), s.digital) << "step " << n;
    ++n;
  }
  in.setAxis("Horizontal", 0.3f);  // scripts and autopilots write analogue values
  EXPECT_FALSE(in.axisDigital("Horizontal"));
}

TEST_F(SdlInputTest, AnIdleDeviceLeavesOtherWritersAlone) {
  in.setAxis("Horizontal", 0.7f);
  in.press("FireBullets");
  frame();
  frame();
  EXPECT_FLOAT_EQ(in.axisRaw("Horizontal"), 0.7f);
  EXPECT_TRUE(in.held("FireBullets"));
}

}  // namespace
