// Escape pauses a level and Escape resumes it, each a quick tap that goes down
// and up between two frames (as at a low frame rate), through the desktop
// bindings.

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "engine/input/input_system.hpp"
#include "engine/input/sdl_input.hpp"
#include "game/vont/vont_ui_manager.hpp"
#include "tests/support/vont/vont_playthrough.hpp"

namespace {

TEST(VontPauseKey, EscapeTappedPausesAndTappedAgainResumes) {
  vont_test::PlaythroughOptions options;
  options.drive = false;
  vont_test::Playthrough play(options);
  ASSERT_TRUE(play.loaded());
  auto device = std::make_unique<engine::SdlInput>();
  engine::SdlInput* keyboard = device.get();
  play.world().system<engine::InputSystem>().attach(std::move(device));
  const auto tapEscape = [&] {
    for (bool down : {true, false}) {
      SDL_Event e{};
      e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
      e.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
      keyboard->handle(e);
    }
  };
  while (play.now() < 8) play.step();  // the briefing boxes closed, the level running
  auto* ui = play.ui();
  ASSERT_TRUE(ui);
  ASSERT_GT(ui->UIScreens.size(), 1u);
  const auto paused = [&] { return ui->UIScreens[1] && ui->UIScreens[1]->activeSelf(); };
  ASSERT_FALSE(paused());
  ASSERT_EQ(play.world().time.timeScale, 1);

  struct Step {
    bool paused;
    const char* what;
  };
  for (const Step s : {Step{true, "the first tap pauses"}, Step{false, "the second resumes"}, Step{true, "and a third pauses again"}}) {
    tapEscape();
    for (int i = 0; i < 10; ++i) play.step();
    EXPECT_EQ(paused(), s.paused) << s.what;
    EXPECT_EQ(play.world().time.timeScale, s.paused ? 0.0f : 1.0f) << s.what;
  }
}

}  // namespace
