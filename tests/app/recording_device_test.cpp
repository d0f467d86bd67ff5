// What a window's devices change in the virtual inputs is recorded on the
// frame it happened, as the script lines that make the same change.

#include "app/recorder.hpp"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "app/commands.hpp"
#include "app/script.hpp"
#include "engine/core/world.hpp"
#include "engine/input/bindings.hpp"
#include "engine/input/input_system.hpp"
#include "engine/input/sdl_input.hpp"
#include "engine/input/virtual_input.hpp"
#include "tests/support/run_vont.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

const engine::Binding& firstKey(bool axis) {
  for (auto& b : engine::defaultBindings())
    if (b.source == engine::Binding::Source::key && b.axis == axis && b.scale > 0) return b;
  throw std::runtime_error("no key binding");
}

SDL_Event key(Uint32 type, int scancode) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.scancode = static_cast<SDL_Scancode>(scancode);
  return e;
}

TEST(RecordingDevice, WritesWhatTheDeviceChangedOnItsFrame) {
  testing_support::TempDir dir("vont-recording-device");
  engine::VirtualInput::get().clear();
  app::Recorder recorder;
  ASSERT_TRUE(recorder.open((dir.path() / "rec.txt").string()));
  engine::World world;
  auto device = std::make_unique<engine::SdlInput>();
  engine::SdlInput* sdl = device.get();
  engine::InputSystem::of(world).attach(
      std::make_unique<app::RecordingDevice>(std::move(device), engine::defaultBindings(), recorder));
  const engine::Binding& button = firstKey(false);
  const engine::Binding& axis = firstKey(true);

  auto frame = [&] {
    recorder.setFrame(world.time.frameCount);
    world.frame(1.0f / 60.0f);
  };
  frame();  // nothing happens: nothing is written
  sdl->handle(key(SDL_KEYDOWN, button.code));
  sdl->handle(key(SDL_KEYDOWN, axis.code));
  SDL_Event move{};
  move.type = SDL_MOUSEMOTION;
  move.motion.xrel = 30;
  sdl->handle(move);
  frame();
  // A key's axis reaches the game as key-like input, as it would without the recording.
  EXPECT_FLOAT_EQ(engine::VirtualInput::get().axisRaw(axis.target), axis.scale);
  EXPECT_TRUE(engine::VirtualInput::get().axisDigital(axis.target));
  engine::VirtualInput::get().press("Scripted");  // not the device's: not recorded
  sdl->handle(key(SDL_KEYUP, button.code));
  frame();

  const std::string text = testing_support::readText(dir.path() / "rec.txt");
  auto has = [&](const std::string& line) { return text.find(line + "\n") != std::string::npos; };
  EXPECT_TRUE(has("@1 press " + button.target)) << text;
  EXPECT_TRUE(has("@1 axis " + axis.target + " " + app::exactFloat(axis.scale) + " key")) << text;
  EXPECT_TRUE(has("@1 delta-axis \"Mouse X\" " + app::exactFloat(30 * 0.1f))) << text;
  EXPECT_TRUE(has("@2 release " + button.target)) << text;
  EXPECT_TRUE(has("@2 delta-axis \"Mouse X\" 0")) << text << "the movement ends the next frame";
  EXPECT_EQ(text.find("@0 "), std::string::npos) << text;
  EXPECT_EQ(text.find("Scripted"), std::string::npos) << text;
  engine::VirtualInput::get().clear();
}

// A recorded key's axis replays as a key's, so what shapes keys (the robot's
// key turn, the plane's attitude keys) plays the same in the replay.
TEST(RecordingDevice, AKeyAxisLineReplaysAsKeys) {
  struct Case {
    const char* line;
    float value;
    bool digital;
  } cases[] = {{"0 axis Horizontal 1 key", 1, true}, {"0 axis Horizontal 0.5", 0.5f, false},
               {"0 axis Horizontal 0 key", 0, true}};
  engine::World world;
  for (const Case& c : cases) {
    app::Script script;
    std::string error;
    ASSERT_TRUE(app::parseScript(c.line, script, error)) << error;
    app::runCommand(world, script.commands.at(0));
    EXPECT_FLOAT_EQ(engine::VirtualInput::get().axisRaw("Horizontal"), c.value) << c.line;
    EXPECT_EQ(engine::VirtualInput::get().axisDigital("Horizontal"), c.digital) << c.line;
  }
  engine::VirtualInput::get().clear();
}

}  // namespace
