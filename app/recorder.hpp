#pragma once
// Writes a run's input as a runner script that replays it (--record FILE):
// "start" lines for what the run began with (the seed, the first scene, the
// platform and network, every preference), then, keyed by frame ("@N": before
// frame N + 1), every frame time that differs from the one before, the screen
// size, each script command that ran, each virtual button and axis a device
// changed, each pointer event of the window, and "quit" where the run ended.
// See docs/runner.md.

#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/script.hpp"
#include "engine/input/input_system.hpp"
#include "engine/input/virtual_input.hpp"

namespace engine {
struct Binding;
}  // namespace engine

namespace app {

class Recorder {
 public:
  bool open(const std::string& file);
  // The "start" lines; `prefs` as the store holds them when the first scene loads.
  void start(const std::vector<std::vector<std::string>>& settings);
  void frameTime(long long frame, double dt);
  void screen(long long frame, int width, int height);
  void command(long long frame, const ScriptCommand& c);
  void line(long long frame, const std::string& text);
  void quit(long long frame);
  // Where device changes are dated: the frames completed so far.
  void setFrame(long long frame) { frame_ = frame; }
  long long frame() const { return frame_; }

 private:
  std::ofstream out_;
  double lastFrameTime_ = -1;
  int lastWidth_ = 0, lastHeight_ = 0;
  long long frame_ = 0;
};

// Wraps a window's input device: what it changes in the virtual inputs during
// the input phase is recorded as press, release, axis and delta-axis lines.
// The device writes into a virtual input of its own, whose changes are passed
// on to the real one as they are recorded (a press only shows as held once the
// frame opens its edges, and scripts and on-screen controls write the real one
// too).
class RecordingDevice : public engine::InputDevice {
 public:
  RecordingDevice(std::unique_ptr<engine::InputDevice> inner, const std::vector<engine::Binding>& bindings,
                  Recorder& recorder);
  void apply(engine::VirtualInput& input, engine::InputSystem& system) override;

 private:
  std::unique_ptr<engine::InputDevice> inner_;
  std::vector<std::string> buttons_, axes_;
  std::vector<bool> delta_;  // per axis: a movement this frame (mouse, wheel)
  engine::VirtualInput shadow_;
  std::vector<bool> held_;
  std::vector<float> raw_;
  std::vector<bool> digital_;  // per axis: last written by keys
  Recorder& recorder_;
};

// A number written so that it reads back as the very same float.
std::string exactFloat(float v);

}  // namespace app
