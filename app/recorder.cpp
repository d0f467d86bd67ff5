/*
 * Writes a run's input as script lines and leaves out values that have not changed. Recorder
 * formats the lines, while RecordingDevice compares the device's state with the previous frame's,
 * writes the differences and passes them on to the game. The file must be opened and the start
 * lines written before any frame line. Runner sets the frame number before each frame, because
 * RecordingDevice::apply dates its lines with it.
 */
#include "app/recorder.hpp"

#include <algorithm>
#include <cstdio>

#include "engine/input/bindings.hpp"

namespace app {

// Nine significant digits are enough to tell any two floats apart: 0.1f is written as 0.100000001.
std::string exactFloat(float v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", static_cast<double>(v));
  return text;
}

namespace {
// A word the script reads back as it is: quoted when it holds a space.
std::string word(const std::string& s) { return s.find_first_of(" \t#") == std::string::npos && !s.empty() ? s : "\"" + s + "\""; }
}  // namespace

// An existing file is emptied.
bool Recorder::open(const std::string& file) {
  out_.open(file, std::ios::out | std::ios::trunc);
  if (!out_) return false;
  out_ << "# A recorded vont run. Replay: vont --headless --script THIS_FILE (with a\n"
          "# data folder as the recording began with, e.g. a fresh --data-dir).\n";
  return true;
}

// The value of a pref-text is free text up to the end of the line, so it is written without
// quotes; the other words are quoted where needed.
void Recorder::start(const std::vector<std::vector<std::string>>& settings) {
  for (auto& s : settings) {
    out_ << "start";
    for (size_t i = 0; i < s.size(); ++i) out_ << ' ' << (s[0] == "pref-text" && i == 2 ? s[i] : word(s[i]));
    out_ << '\n';
  }
  out_.flush();
}

// Flushed line by line, so the recording up to that point is not left in the stream's buffer if
// the run ends abruptly.
void Recorder::line(long long frame, const std::string& text) {
  out_ << '@' << frame << ' ' << text << '\n';
  out_.flush();
}

void Recorder::frameTime(long long frame, double dt) {
  // The initial -1 makes the first frame time differ, so it gets written; a steady 1/60 then needs
  // just that one line. Seventeen digits below bring back the same double.
  if (dt == lastFrameTime_) return;
  lastFrameTime_ = dt;
  char text[40];
  std::snprintf(text, sizeof text, "frame-time %.17g", dt);
  line(frame, text);
}

void Recorder::screen(long long frame, int width, int height) {
  if (width == lastWidth_ && height == lastHeight_) return;
  lastWidth_ = width;
  lastHeight_ = height;
  line(frame, "screen " + std::to_string(width) + " " + std::to_string(height));
}

// Runner::execute calls this before the command runs, so a command that fails is recorded too.
void Recorder::command(long long frame, const ScriptCommand& c) {
  std::string text = c.name;
  for (size_t i = 0; i < c.args.size(); ++i) {
    // Free text at the end of the line is written as it came.
    bool rest = (c.name == "tap" || c.name == "dump") || (c.name == "pref-text" && i == 1) || (c.name == "call" && i == 2);
    // A call on an object "Main Menu" gets quotes around the path, while its JSON argument keeps
    // its own spaces and quotes.
    text += " " + (rest ? c.args[i] : word(c.args[i]));
  }
  line(frame, text);
}

void Recorder::quit(long long frame) { line(frame, "quit"); }

RecordingDevice::RecordingDevice(std::unique_ptr<engine::InputDevice> inner, const std::vector<engine::Binding>& bindings,
                                 Recorder& recorder)
    : inner_(std::move(inner)), recorder_(recorder) {
  using Source = engine::Binding::Source;
  // Several bindings can drive one target; it is listed once, or a change would be written twice.
  // For an axis the first binding's source decides whether it counts as a movement.
  for (auto& b : bindings) {
    auto& names = b.axis ? axes_ : buttons_;
    if (std::find(names.begin(), names.end(), b.target) != names.end()) continue;
    names.push_back(b.target);
    // Added only together with an axis name, which keeps delta_ and axes_ at the same indices.
    if (b.axis) delta_.push_back(b.source == Source::mouseX || b.source == Source::mouseY || b.source == Source::wheel);
  }
}

void RecordingDevice::apply(engine::VirtualInput& input, engine::InputSystem& system) {
  inner_->apply(shadow_, system);
  shadow_.beginFrame(0);  // the device's presses and releases show as held
  // These take effect on the first call. Everything starts released and at 0, so inputs at rest
  // write no lines.
  held_.resize(buttons_.size(), false);
  raw_.resize(axes_.size(), 0.0f);
  digital_.resize(axes_.size(), false);
  const long long frame = recorder_.frame();
  for (size_t i = 0; i < buttons_.size(); ++i) {
    const bool held = shadow_.held(buttons_[i]);
    if (held == held_[i]) continue;
    held_[i] = held;
    recorder_.line(frame, (held ? "press " : "release ") + word(buttons_[i]));
    if (held)
      input.press(buttons_[i]);
    else
      input.release(buttons_[i]);
  }
  for (size_t i = 0; i < axes_.size(); ++i) {
    const float v = shadow_.axisRaw(axes_[i]);
    // Keys (and buttons) write an axis as key-like input, which some readers shape
    // differently from a stick's; the line and the game get the same kind.
    const bool digital = !delta_[i] && shadow_.axisDigital(axes_[i]);
    // A change of kind is enough: a stick at 1 followed by a key at 1 writes a second line, now
    // ending in "key".
    if (v == raw_[i] && digital == digital_[i]) continue;
    raw_[i] = v;
    digital_[i] = digital;
    recorder_.line(frame, (delta_[i] ? "delta-axis " : "axis ") + word(axes_[i]) + " " + exactFloat(v) +
                              (digital ? " key" : ""));
    if (delta_[i])
      input.setDeltaAxis(axes_[i], v);
    else
      input.setAxis(axes_[i], v, digital ? engine::AxisSource::digital : engine::AxisSource::analogue);
  }
}

}  // namespace app
