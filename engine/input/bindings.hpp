#pragma once
// How desktop devices drive the virtual inputs: one line per device control
// and virtual input. docs/input.md lists the default table for players.

#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct Binding {
  enum class Source {
    key,          // code: an SDL scancode
    mouseButton,  // code: 1 left, 2 middle, 3 right
    mouseX,       // movement in pixels this frame
    mouseY,       // movement in pixels this frame, upwards positive
    wheel,        // notches this frame, away from the player positive
    padButton,    // code: an SDL game-controller button
    padAxis,      // code: an SDL game-controller axis; sticks up positive
  };
  Source source;
  int code = 0;
  std::string target;  // virtual button or axis name
  // For an axis target: the value the control contributes (a key: this value
  // while held; an analogue control: its reading times this). For a button
  // target fed by an analogue control: the reading above which it is held.
  float scale = 1;
  bool axis = false;  // the target is an axis (else a button)
};

const std::vector<Binding>& defaultBindings();

// Some default binding drives the virtual button or axis `input`.
bool isBound(std::string_view input);

}  // namespace engine
