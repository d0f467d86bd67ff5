#pragma once
// Virtual input: named buttons and axes that keyboards, mouse, game controllers,
// on-screen controls and input scripts all write to, and game code reads.
//
// A button is held between press and release; pressed() and released() are true
// for the one frame in which that happened. A press and its release written
// within one frame (a quick tap at a low frame rate) are not lost: the button
// is pressed and held in the next frame and released in the one after. An axis has a raw value (what was
// last written, -1..1) and a smoothed value that follows it over time. A delta
// axis (mouse movement, swipes) is different: it holds this frame's movement,
// unbounded and unsmoothed, and its writer sets it again every frame. Each
// axis also remembers whether its last writer was key-like (keys, buttons,
// on-screen arrows: only 0 and ±1) or analogue (sticks, scripts, autopilots),
// for readers that shape the two differently.

#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

enum class AxisSource { analogue, digital };

class VirtualInput {
 public:
  static VirtualInput& get();

  // ---- writers
  void press(std::string_view button);
  void release(std::string_view button);
  void setAxis(std::string_view axis, float value, AxisSource source = AxisSource::analogue);
  // A delta axis: raw and smoothed both take `value` as it is.
  void setDeltaAxis(std::string_view axis, float value);

  // ---- readers
  bool held(std::string_view button) const;
  bool pressed(std::string_view button) const;   // went down this frame
  bool released(std::string_view button) const;  // went up this frame
  float axis(std::string_view axis) const;       // smoothed
  float axisRaw(std::string_view axis) const;
  // The last write to `axis` came from keys or buttons.
  bool axisDigital(std::string_view axis) const;
  // Lifts every button at once without a release edge (a scene change, a pause).
  void forceUp();
  // Lifts one button without a release edge (an on-screen button hidden while held).
  void forceUp(std::string_view button);
  // Every button up without edges and every axis at 0, for this frame's
  // readers (something covers the game, such as an advert).
  void holdStill();

  // Frame boundary: clears this frame's edges and moves the smoothed axes
  // towards their raw values. Called by the input system first in a frame.
  void beginFrame(float unscaledDelta);
  void clear();

  // How fast smoothed axes follow raw ones, in units per second.
  float sensitivity = 3.0f;
  float gravity = 3.0f;  // back towards 0 when the raw value is 0

 private:
  struct Button {
    bool held = false;
    bool pressedFrame = false;
    bool releasedFrame = false;
    // Edges written during a frame become visible from the next beginFrame.
    bool pendingPress = false;
    bool pendingRelease = false;
  };
  struct Axis {
    float raw = 0;
    float smooth = 0;
    bool delta = false;
    bool digital = false;
  };
  std::unordered_map<std::string, Button> buttons_;
  std::unordered_map<std::string, Axis> axes_;
};

}  // namespace engine
