/*
 * Each late frame this crops the map picture around the target, drops entries whose marker is
 * gone, then creates, hides or moves one icon per active marker. Picture and icons use the same
 * half size, the same range floored at 1 and the same heading(), so a change to the scale or turn
 * of one must be made to the other or they drift apart.
 */
#include "kits/minimap/minimap.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/world.hpp"
#include "engine/data/registry.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/ui_rect.hpp"
#include "kits/minimap/minimap_marker.hpp"

namespace kits {

void Minimap::setTarget(engine::SceneObject* newTarget) { target = newTarget; }

engine::vec2 Minimap::mapHalfSize() const {
  if (auto* rect = object().get<engine::UiRect>()) return rect->size * 0.5f;
  return {100, 100};
}

float Minimap::heading() const {
  engine::SceneObject* t = target.get();
  if (!t || !rotateWithTarget) return 0;
  // Flattened, so pitch and roll don't turn the map. Facing +Z gives 0 and +X gives 90 degrees; a
  // target pointing almost straight up or down has no usable heading and gives 0.
  engine::vec3 f = t->forward();
  f.y = 0;
  return glm::length(f) > 1e-3f ? std::atan2(f.x, f.z) : 0;
}

void Minimap::placeMapPicture() {
  engine::Image* picture = mapImage.get();
  engine::SceneObject* t = target.get();
  const engine::vec2 area(mapArea.z - mapArea.x, mapArea.w - mapArea.y);
  if (!picture || !t || area.x <= 0 || area.y <= 0) return;
  const engine::vec2 half = mapHalfSize();
  // With range 120 and a 200 by 200 map this is 120 / 100 = 1.2 metres a unit, so the window spans
  // 240 m, or 0.24 of a 1000 m picture.
  const float metresPerUnit = std::max(1.0f, range) / std::max(1.0f, std::min(half.x, half.y));
  const engine::vec2 size = half * 2.0f * metresPerUnit / area;  // the window, in fractions of the picture
  const engine::vec3 at = t->position();
  // The second coordinate runs down from the north edge, hence z is subtracted from mapArea.w.
  const engine::vec2 centre((at.x - mapArea.x) / area.x, (mapArea.w - at.z) / area.y);
  picture->uvRect = engine::vec4(centre - size * 0.5f, size);
  picture->uvRotation = glm::degrees(heading());
}

bool Minimap::iconPlace(const MinimapMarker& marker, engine::vec2* place) const {
  engine::SceneObject* t = target.get();
  if (!t || !marker.shown() || !marker.isActiveAndEnabled()) return false;
  engine::vec3 offset = marker.object().position() - t->position();
  // Undoes the target's heading: with the target facing +X, a marker to its +X ends up on +Z,
  // which is ahead.
  if (rotateWithTarget) offset = glm::angleAxis(-heading(), engine::kUp) * offset;
  const engine::vec2 half = mapHalfSize();
  const float scale = std::min(half.x, half.y) / std::max(1.0f, range);
  engine::vec2 p(offset.x * scale, -offset.z * scale);  // north (+Z, or ahead) is up the map
  // Half the icon is kept back so that it stays whole inside the edge: 100 - 7 = 93 for a size of
  // 14. The limit is a circle, even on a square map.
  const float limit = std::min(half.x, half.y) - marker.size * 0.5f;
  if (glm::length(p) > limit) {
    if (!clampToEdge) return false;
    p = glm::normalize(p) * limit;
  }
  if (place) *place = p;
  return true;
}

size_t Minimap::drawnIcons() const {
  size_t n = 0;
  for (auto& [marker, entry] : icons_)
    if (entry.icon && entry.icon->activeSelf()) ++n;
  return n;
}

void Minimap::onLateFrame() {
  placeMapPicture();
  // Icons whose marker went away go with it; those of markers that are
  // disabled or on inactive objects are hidden until they come back.
  for (auto it = icons_.begin(); it != icons_.end();) {
    const MinimapMarker* m = it->second.marker.get();
    // Entries are keyed by address, so stale ones must go before the next loop, where a new marker
    // at the same address would pick up the old icon.
    if (!m || m->removed()) {
      if (it->second.icon) world().destroy(*it->second.icon);
      it = icons_.erase(it);
      continue;
    }
    if (!m->isActiveAndEnabled() && it->second.icon) it->second.icon->setActive(false);
    ++it;
  }
  for (MinimapMarker* m : engine::ActiveList<MinimapMarker>::of(world()).items()) {
    if (m->removed()) continue;
    engine::vec2 place;
    const bool drawn = iconPlace(*m, &place);
    Icon& entry = icons_[m];
    engine::Ref<engine::SceneObject>& icon = entry.icon;
    // Set before the early continue below; an entry left with an empty marker would be erased by
    // the next frame's sweep.
    if (!entry.marker) entry.marker = m;
    if (!icon) {
      if (!drawn) continue;
      engine::SceneObject& o = world().create("Marker " + m->object().name, &object());
      o.add<engine::UiRect>();
      auto& image = o.add<engine::Image>();
      image.raycastTarget = false;
      icon = &o;
    }
    icon->setActive(drawn);
    if (!drawn) continue;
    auto* rect = icon->get<engine::UiRect>();
    rect->position = place;
    // Size, sprite and colour are copied again on each drawn frame, so changes to the marker show
    // at once.
    rect->size = engine::vec2(m->size);
    auto* image = icon->get<engine::Image>();
    image->sprite = m->icon;
    image->color = m->color;
  }
}

ENGINE_REGISTER(Minimap, engine::Behaviour, "Minimap") {
  type.field("target", &Minimap::target)
      .field("range", &Minimap::range)
      .field("rotateWithTarget", &Minimap::rotateWithTarget)
      .field("clampToEdge", &Minimap::clampToEdge)
      .field("mapImage", &Minimap::mapImage)
      .field("mapArea", &Minimap::mapArea);
}

}  // namespace kits
