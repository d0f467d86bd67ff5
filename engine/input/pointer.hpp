#pragma once
// Pointers on the screen (touches, and the mouse while its primary button is
// down) as the on-screen controls receive them. Screen space is in pixels,
// origin at the top left, y growing downwards. The desktop layer sends them
// to InputSystem::pointer; input scripts queue them for the next frame.

#include "engine/core/math.hpp"

namespace engine {

struct PointerEvent {
  enum class Phase { down, move, up, cancel };
  int id = 0;  // stays the same from down to up; the mouse is 0, touches 1 and up
  Phase phase = Phase::down;
  vec2 position{0};
};

// A rectangle on the screen, as a control's `rect` field writes it:
// [x, y, width, height] from the top left.
struct ScreenRect {
  vec2 min{0};
  vec2 size{0};

  static ScreenRect fromField(vec4 r) { return {{r.x, r.y}, {r.z, r.w}}; }
  bool contains(vec2 p) const { return p.x >= min.x && p.y >= min.y && p.x < min.x + size.x && p.y < min.y + size.y; }
  vec2 center() const { return min + size * 0.5f; }
};

}  // namespace engine
