/*
 * Compares the interface with what earlier calls saw and traces the differences in panels, texts
 * and button images. Panels are the direct children of root canvases, and visit walks down only
 * through active objects. A first sighting is stored without an event, and a scene change empties
 * the maps, so what a new scene shows at first is the baseline.
 */
#include "app/ui_watch.hpp"

#include "engine/core/trace.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"

namespace app {

void UiWatch::observe(engine::World& world, bool sceneChanged) {
  if (sceneChanged) {
    panels_.clear();
    texts_.clear();
    faces_.clear();
  }
  const double now = world.time.unscaledTime;
  // Cleared here and set again by visit, so a text still unseen after the walk is no longer shown.
  for (auto& [path, state] : texts_) state.seen = false;
  for (auto& root : world.roots()) {
    if (!root->get<engine::Canvas>()) continue;
    for (auto& panel : root->children()) {
      const std::string path = root->name + "/" + panel->name;
      const bool shown = panel->activeInHierarchy();
      auto [it, added] = panels_.try_emplace(path, shown);
      if (!added && it->second != shown) {
        it->second = shown;
        engine::trace::emit("panel", {{"path", path}, {"shown", shown}});
      }
      if (shown) visit(*panel, path, now);
    }
  }
  for (auto& [path, state] : texts_) {
    // A change that leaves the screen before it settles is dropped.
    if (!state.seen) state.pending = false;
    if (state.pending && now - state.changedAt + 1e-9 >= kTextSettle) {
      state.pending = false;
      engine::trace::emit("text", {{"path", path}, {"text", state.text}});
    }
  }
}

void UiWatch::visit(const engine::SceneObject& object, const std::string& path, double now) {
  if (auto* text = object.get<engine::Text>(); text && text->enabled()) {
    auto [it, added] = texts_.try_emplace(path, TextState{text->text, now, false, true});
    // Each further change restarts the wait, so a counter that changes faster than kTextSettle is
    // traced only once it stops.
    if (!added && it->second.text != text->text) it->second = TextState{text->text, now, true, true};
    it->second.seen = true;
  }
  if (object.get<engine::Button>())
    if (auto* image = object.get<engine::Image>()) {
      const std::string& sprite = image->shownSprite().path();
      auto [it, added] = faces_.try_emplace(path, sprite);
      if (!added && it->second != sprite) {
        it->second = sprite;
        engine::trace::emit("face", {{"path", path}, {"sprite", sprite}});
      }
    }
  for (auto& child : object.children())
    if (child->activeInHierarchy()) visit(*child, path + "/" + child->name, now);
}

}  // namespace app
