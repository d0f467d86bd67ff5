// Aiming with keys alone: the look keys and the walking keys, through the
// desktop bindings, turn and tilt Kelda's and Orvex's aim rigs at a pace a
// player can aim with.

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cmath>
#include <functional>
#include <memory>

#include "engine/core/world.hpp"
#include "engine/input/cursor.hpp"
#include "engine/input/input_system.hpp"
#include "engine/input/sdl_input.hpp"
#include "engine/input/virtual_input.hpp"
#include "game/common/look/smooth_mouse_look.hpp"

namespace {

constexpr float kDt = 1.0f / 60.0f;

float elevation(const engine::SceneObject& rig) { return glm::degrees(std::asin(rig.forward().y)); }

class KeyboardAimTest : public ::testing::Test {
 protected:
  KeyboardAimTest() {
    auto owned = std::make_unique<engine::SdlInput>();
    sdl = owned.get();
    engine::InputSystem::of(world).attach(std::move(owned));
  }
  ~KeyboardAimTest() override {
    engine::VirtualInput::get().clear();
    engine::Cursor::setLockState(engine::CursorLock::none);
    engine::Cursor::setVisible(true);
  }

  void key(SDL_Scancode code, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = code;
    sdl->handle(e);
  }
  void seconds(float s) {
    for (int i = 0; i < static_cast<int>(std::lround(s / kDt)); ++i) world.frame(kDt);
  }

  engine::World world;
  engine::SdlInput* sdl = nullptr;
};

struct Rig {
  const char* game;
  std::function<common::SmoothMouseLook&(engine::SceneObject&)> fit;
};

const Rig kRigs[] = {
    {"Kelda",
     [](engine::SceneObject& o) -> common::SmoothMouseLook& {
       o.add<kelda::Kelda_InputControl>();
       return o.add<kelda::Kelda_SmoothMouseLook>();
     }},
    {"Orvex",
     [](engine::SceneObject& o) -> common::SmoothMouseLook& {
       o.add<orvex::Orvex_InputControl>();
       return o.add<orvex::Orvex_SmoothMouseLook>();
     }},
};

TEST_F(KeyboardAimTest, LookKeysTurnAndTiltTheAimRigOfEachGame) {
  for (const Rig& r : kRigs) {
    engine::SceneObject& rig = world.create(std::string(r.game) + "Cam");
    common::SmoothMouseLook& look = r.fit(rig);
    seconds(1.2f);  // past the ignored first second of shooting mode
    const float yaw0 = rig.eulerAngles().y;
    key(SDL_SCANCODE_L, true);
    seconds(1);
    key(SDL_SCANCODE_L, false);
    seconds(0.5f);  // the rig settles on where the keys left it
    const float turned = rig.eulerAngles().y - yaw0;
    EXPECT_GT(turned, 40) << r.game << ": L held a second turns right";
    EXPECT_LT(turned, 120) << r.game << ": slow enough to stop on a target";
    key(SDL_SCANCODE_J, true);
    seconds(1);
    key(SDL_SCANCODE_J, false);
    seconds(0.5f);
    EXPECT_NEAR(rig.eulerAngles().y, yaw0, 2) << r.game << ": J turns back as far";
    key(SDL_SCANCODE_I, true);
    seconds(0.5f);
    key(SDL_SCANCODE_I, false);
    seconds(0.5f);
    EXPECT_GT(elevation(rig), 15) << r.game << ": I looks up";
    key(SDL_SCANCODE_K, true);
    seconds(1);
    key(SDL_SCANCODE_K, false);
    seconds(0.5f);
    EXPECT_LT(elevation(rig), -15) << r.game << ": K looks down";
    look.setEnabled(false);
  }
}

// As Vont's robot aims: A D turn and W S tilt (W up), starting slowly and
// building up to 110 and 50 degrees a second while held; a second held is
// worth 0.68 s at those rates.
TEST_F(KeyboardAimTest, WalkingKeysTurnAndTiltTheAimRigRampingUpWhileHeld) {
  const float second = common::KeyTurnRamp::fullRateSeconds(1);
  struct Case {
    SDL_Scancode key;
    const char* name;
    float turn, tilt;  // degrees after a second held
  } cases[] = {
      {SDL_SCANCODE_D, "D", 110 * second, 0},
      {SDL_SCANCODE_A, "A", -110 * second, 0},
      {SDL_SCANCODE_W, "W", 0, 50 * second},
      {SDL_SCANCODE_S, "S", 0, -50 * second},
  };
  for (const Rig& r : kRigs) {
    engine::SceneObject& rig = world.create(std::string(r.game) + "Cam");
    common::SmoothMouseLook& look = r.fit(rig);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(r.game) + ", " + c.name);
      look.rotationY = 0;
      seconds(0.5f);
      const float yaw0 = rig.eulerAngles().y;
      key(c.key, true);
      seconds(1);
      key(c.key, false);
      seconds(0.5f);  // the rig settles on where the keys left it
      float turned = rig.eulerAngles().y - yaw0;
      turned -= 360 * std::round(turned / 360);
      EXPECT_NEAR(turned, c.turn, 2);
      EXPECT_NEAR(elevation(rig), c.tilt, 2);
    }
    look.setEnabled(false);
  }
}

// A tap of D turns the aim by what the key ramp gives for its length, at 20
// frames a second as at 144: a quick tap nudges it by a few degrees.
TEST_F(KeyboardAimTest, AWalkingKeyTapTurnsTheSameAtEveryFrameRate) {
  const float frameSteps[] = {1.0f / 20, 1.0f / 30, 1.0f / 60, 1.0f / 144};
  const float taps[] = {0.1f, 0.2f, 0.5f};
  for (const Rig& r : kRigs) {
    engine::SceneObject& rig = world.create(std::string(r.game) + "Cam");
    common::SmoothMouseLook& look = r.fit(rig);
    seconds(0.1f);
    for (float dt : frameSteps) {
      for (float tap : taps) {
        SCOPED_TRACE(testing::Message() << r.game << ", " << tap << " s tap at " << 1 / dt << " frames a second");
        const float yaw0 = look.rotationX;
        const int tapFrames = static_cast<int>(std::lround(tap / dt));  // the tap in whole frames
        key(SDL_SCANCODE_D, true);
        world.frames(tapFrames, dt);
        key(SDL_SCANCODE_D, false);
        world.frames(6, dt);
        const float expected = look.keyTurnSpeed * common::KeyTurnRamp::fullRateSeconds(tapFrames * dt);
        EXPECT_NEAR(look.rotationX - yaw0, expected, 0.02f);
        EXPECT_LT(look.rotationX - yaw0, tap < 0.25f ? 8.0f : 25.0f);
      }
    }
    look.setEnabled(false);
  }
}

}  // namespace
