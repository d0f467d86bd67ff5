#pragma once
// The UI as laid out on a screen: every active element under every canvas, in
// drawing order (canvases by sort order, then each tree depth first, a parent
// before its children, earlier siblings first), with its rectangle in pixels.

#include <vector>

#include "engine/core/math.hpp"
#include "engine/render/painter.hpp"

namespace engine {

class World;
class SceneObject;
class Canvas;

struct UiNode {
  SceneObject* object;
  Rect rect;    // pixels from the top left
  float scale;  // pixels per canvas unit
};

std::vector<UiNode> layoutUi(World& world, vec2 screen);

// The same layout made again and again into the same memory, so that a
// steady frame allocates nothing. Canvases come from the world's list of
// enabled ones; only their trees are walked.
class UiLayout {
 public:
  const std::vector<UiNode>& update(World& world, vec2 screen);
  const std::vector<UiNode>& nodes() const { return nodes_; }

 private:
  std::vector<UiNode> nodes_;
  std::vector<Canvas*> canvases_;
};

// The element a pointer at `point` stops at: the topmost raycast target (an
// enabled image, panel or text that catches taps, a button or a slider) whose
// rectangle holds the point; null when there is none.
const UiNode* topmostTarget(const std::vector<UiNode>& nodes, vec2 point);

}  // namespace engine
