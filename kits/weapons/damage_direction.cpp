/*
 * Shows a hit for a limited time and keeps its pointer turned toward the source. hurtFrom() stores
 * the source and the time to hide, then onFrame() calls place() each frame until that time comes
 * and hide() resets everything. `hideAt_` carries the state: negative means nothing shows. place()
 * scales the alphas that onFirstFrame() read from the images, so fading doesn't wear down the
 * authored strength.
 */
#include "kits/weapons/damage_direction.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/world.hpp"
#include "engine/data/registry.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/ui_rect.hpp"

namespace kits {

namespace {

// The camera whose picture is on top: the active one of greatest depth.
const engine::Camera* frontCamera(const engine::World& world) {
  const engine::Camera* front = nullptr;
  // On equal depth the camera found first stays. With no camera the result is null, and bearing()
  // falls back to this component's own object.
  for (const engine::Camera* c : world.findObjectsOfType<engine::Camera>())
    if (!front || c->depth > front->depth) front = c;
  return front;
}

engine::vec3 flat(engine::vec3 v) { return {v.x, 0, v.z}; }

void setAlpha(engine::SceneObject* o, float alpha) {
  if (auto* image = o ? o->get<engine::Image>() : nullptr) image->color.a = alpha;
}

float alphaOf(const engine::SceneObject* o) {
  const auto* image = o ? o->get<engine::Image>() : nullptr;
  return image ? image->color.a : 1;
}

}  // namespace

ENGINE_REGISTER(DamageDirection, engine::Behaviour, "DamageDirection") {
  type.field("pointer", &DamageDirection::pointer)
      .field("flash", &DamageDirection::flash)
      .field("showTime", &DamageDirection::showTime)
      .field("edge", &DamageDirection::edge)
      .method("hurtFromPoint", &DamageDirection::hurtFromPoint);
}

void DamageDirection::onFirstFrame() {
  pointerAlpha_ = alphaOf(pointer.get());
  flashAlpha_ = alphaOf(flash.get());
  // A hit reported before the first frame is kept; otherwise the pointer and flash start hidden.
  if (!showing()) hide();
}

void DamageDirection::onFrame() {
  if (!showing()) return;
  const double left = hideAt_ - world().time.time;
  if (left <= engine::kDueTolerance) return hide();
  place();
}

void DamageDirection::onDeactivate() { hide(); }

// A new hit replaces the last one and restarts the time. If its source is unknown, a pointer still
// showing from an earlier hit goes away.
void DamageDirection::hurtFrom(std::optional<engine::vec3> source) {
  source_ = source;
  hideAt_ = world().time.time + showTime;
  if (pointer) pointer->setActive(source_.has_value());
  if (flash) flash->setActive(true);
  place();
}

float DamageDirection::bearing() const {
  if (!source_) return 0;
  const engine::Camera* camera = frontCamera(world());
  const engine::SceneObject& view = camera ? camera->object() : object();
  // Height is dropped, so a shooter on a roof and one at street level in the same direction give
  // the same bearing.
  const engine::vec3 to = flat(*source_ - view.position());
  const float ahead = glm::dot(to, flat(view.forward()));
  const float side = glm::dot(to, flat(view.right()));
  // A source straight above or below the view has no direction on the ground, so it counts as
  // ahead.
  if (ahead == 0 && side == 0) return 0;
  return glm::degrees(std::atan2(side, ahead));
}

void DamageDirection::place() {
  // Full strength for the first half of the time, then fading to nothing.
  const float left = static_cast<float>((hideAt_ - world().time.time) / std::max(showTime, 1e-3f));
  // With a quarter of the time left this gives 0.5; from half upward the clamp holds it at 1.
  const float strength = std::clamp(left * 2, 0.0f, 1.0f);
  setAlpha(flash.get(), flashAlpha_ * strength);
  if (!pointer || !source_) return;
  setAlpha(pointer.get(), pointerAlpha_ * strength);
  if (auto* rect = pointer->get<engine::UiRect>()) {
    const float a = glm::radians(bearing());
    // Screen y grows downward: ahead is the top edge.
    const engine::vec2 at{0.5f + 0.5f * edge * std::sin(a), 0.5f - 0.5f * edge * std::cos(a)};
    // Both anchors share one point, so the rect is pinned there and keeps its size. With `edge`
    // 0.86, a bearing of 90 gives (0.93, 0.5).
    rect->anchorMin = rect->anchorMax = at;
    rect->pivot = {0.5f, 0.5f};
  }
}

void DamageDirection::hide() {
  hideAt_ = -1;
  source_.reset();
  if (pointer) pointer->setActive(false);
  if (flash) flash->setActive(false);
}

void reportDamage(engine::World& world, std::optional<engine::vec3> source) {
  if (auto* indicator = world.findObjectOfType<DamageDirection>()) indicator->hurtFrom(source);
}

}  // namespace kits
