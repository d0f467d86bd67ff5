/*
 * Lays out the canvases of a world into one flat list of nodes and finds the element under a
 * point. The list runs in drawing order: lower canvases first, parents before their children.
 * topmostTarget relies on that order and searches from the back.
 */
#include "engine/ui/ui_layout.hpp"

#include <algorithm>

#include "engine/core/world.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/ui_rect.hpp"

namespace engine {
namespace {
// An object without a UiRect passes its parent's rectangle on to its children. An inactive child
// is skipped with its whole subtree.
void place(SceneObject& o, const Rect& parent, float scale, std::vector<UiNode>& out) {
  const UiRect* r = o.get<UiRect>();
  Rect rect = r ? r->place(parent, scale) : parent;
  out.push_back({&o, rect, scale});
  for (auto& c : o.children())
    if (c->activeSelf()) place(*c, rect, scale, out);
}

// Interactable is not asked, so a greyed-out button or slider still keeps the pointer from what
// lies below.
bool catchesPointer(const SceneObject& o) {
  for (auto& c : o.components()) {
    if (auto* g = dynamic_cast<const UiGraphic*>(c.get()); g && g->raycastTarget && g->isActiveAndEnabled()) return true;
    if (auto* b = dynamic_cast<const Button*>(c.get()); b && b->isActiveAndEnabled()) return true;
    if (auto* s = dynamic_cast<const Slider*>(c.get()); s && s->isActiveAndEnabled()) return true;
  }
  return false;
}
}  // namespace

std::vector<UiNode> layoutUi(World& world, vec2 screen) {
  UiLayout layout;
  // Returns a copy, as the list itself belongs to the local layout.
  return layout.update(world, screen);
}

const std::vector<UiNode>& UiLayout::update(World& world, vec2 screen) {
  std::vector<Canvas*>& canvases = canvases_;
  canvases.clear();
  for (Canvas* c : ActiveList<Canvas>::of(world).items()) {
    // A canvas inside another is laid out as part of the outer one.
    const SceneObject* p = c->object().parent();
    while (p && !p->get<Canvas>()) p = p->parent();
    if (!p) canvases.push_back(c);
  }
  std::sort(canvases.begin(), canvases.end(), [](Canvas* a, Canvas* b) {
    if (a->sortOrder != b->sortOrder) return a->sortOrder < b->sortOrder;
    // Breaks ties between equal sort orders, which std::sort alone would leave in no fixed order.
    return treeOrderBefore(a->object(), b->object());
  });
  std::vector<UiNode>& nodes = nodes_;
  nodes.clear();
  for (Canvas* c : canvases) {
    float scale = c->scaleFor(screen);
    Rect full{{0, 0}, screen};
    nodes.push_back({&c->object(), full, scale});
    for (auto& child : c->object().children())
      if (child->activeSelf()) place(*child, full, scale, nodes);
  }
  return nodes;
}

// The result points into nodes and is lost once that list is rebuilt.
const UiNode* topmostTarget(const std::vector<UiNode>& nodes, vec2 point) {
  for (auto it = nodes.rbegin(); it != nodes.rend(); ++it)
    if (it->rect.contains(point) && catchesPointer(*it->object)) return &*it;
  return nullptr;
}

}  // namespace engine
