#pragma once
// A UI element for tests: pinned by its top left at `position` canvas units
// from its parent's top left, `size` units large.

#include "engine/core/world.hpp"
#include "engine/ui/ui_rect.hpp"

namespace testing_support {

inline engine::SceneObject& uiElement(engine::World& world, const char* name, engine::SceneObject& parent,
                                      engine::vec2 position, engine::vec2 size) {
  auto& o = world.create(name, &parent);
  auto& r = o.add<engine::UiRect>();
  r.anchorMin = r.anchorMax = r.pivot = {0, 0};
  r.position = position;
  r.size = size;
  return o;
}

}  // namespace testing_support
