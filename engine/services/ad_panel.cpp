/*
 * Keeps a full-screen advert canvas in step with the panel the local provider reports, and freezes
 * game time while it is up. update compares that panel with shown_: a new advert is built, a
 * different one replaces the old, and none ends it. holdStill runs on every update with an advert,
 * and end gives the time scale back.
 */
#include "engine/services/ad_panel.hpp"

#include <cmath>
#include <string>

#include "engine/core/world.hpp"
#include "engine/input/virtual_input.hpp"
#include "engine/services/ads.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_rect.hpp"

namespace engine::ads {
namespace {

using Kind = LocalAdProvider::PanelKind;

// The end time tells apart two adverts of the same kind and placement shown in succession.
bool samePanel(const LocalAdProvider::Panel& a, const LocalAdProvider::Panel& b) {
  return a.kind == b.kind && a.placement == b.placement && a.endsAt == b.endsAt;
}

SceneObject& element(World& world, const char* name, SceneObject& parent, vec2 anchor, vec2 position, vec2 size) {
  SceneObject& o = world.create(name, &parent);
  auto& r = o.add<UiRect>();
  r.anchorMin = r.anchorMax = r.pivot = anchor;
  r.position = position;
  r.size = size;
  return o;
}

Text& text(SceneObject& o, std::string line, float size) {
  auto& t = o.add<Text>();
  t.text = std::move(line);
  t.fontSize = size;
  return t;
}

// Closes whatever panel the local provider shows when the button is tapped.
void closeCurrent() {
  // The provider is looked up when the button is tapped; if it is not the local one, the tap does
  // nothing.
  if (auto* local = dynamic_cast<LocalAdProvider*>(&provider())) local->close();
}

}  // namespace

void AdPanel::update(World& world, LocalAdProvider* provider) {
  const LocalAdProvider::Panel now = provider ? provider->current() : LocalAdProvider::Panel{};
  if (now.kind == Kind::none) {
    if (shown()) end(world);
    return;
  }
  const bool first = !samePanel(now, shown_);
  // Ending the old advert first restores the game's time scale. Otherwise holdStill would save the
  // frozen 0 as the game's own choice.
  if (first && shown()) end(world);  // one advert straight after another
  // Set before build, which reads the kind from shown_ to choose the title.
  shown_ = now;
  if (!root_) build(world);
  holdStill(world, first);
  const double left = std::max(0.0, now.endsAt - world.time.unscaledTime);
  // Rounding up shows 1 during the last second and 0 only at the end. The small subtraction
  // absorbs rounding noise: 3.0000000001 shows 3, not 4.
  const int seconds = static_cast<int>(std::ceil(left - 1e-9));
  if (Text* t = countdown_.get())
    t->text = (now.kind == Kind::rewardedVideo ? "Reward in " : "Closes in ") + std::to_string(seconds);
}

void AdPanel::holdStill(World& world, bool first) {
  // The game's own choice: the scale it had when the advert came up, or one it set since.
  if (first || world.time.timeScale != 0) gameTimeScale_ = world.time.timeScale;
  world.time.timeScale = 0;
  VirtualInput::get().holdStill();
}

void AdPanel::end(World& world) {
  world.time.timeScale = gameTimeScale_;
  if (SceneObject* root = root_.get()) world.destroyImmediate(*root);
  root_ = nullptr;
  countdown_ = nullptr;
  shown_ = {};
}

void AdPanel::build(World& world) {
  SceneObject& root = world.create(kObjectName);
  root.add<Canvas>().sortOrder = kSortOrder;
  SceneObject& backdrop = world.create("Backdrop", &root);
  auto& full = backdrop.add<UiRect>();
  full.anchorMin = {0, 0};
  full.anchorMax = {1, 1};
  full.size = {0, 0};
  backdrop.add<Panel>().color = {0.02f, 0.03f, 0.05f, 0.96f};  // takes every pointer
  const bool video = shown_.kind == Kind::rewardedVideo;
  text(element(world, "Title", backdrop, {0.5f, 0.5f}, {0, -50}, {900, 80}), video ? "Rewarded video" : "Advertisement",
       44);
  countdown_ = &text(element(world, "Countdown", backdrop, {0.5f, 0.5f}, {0, 30}, {900, 50}), "", 28);
  SceneObject& close = element(world, "Close", backdrop, {1, 0}, {-24, 24}, {160, 64});
  close.add<Image>().color = {0.85f, 0.87f, 0.9f, 1};
  close.add<Button>().setAction(closeCurrent);
  text(world.create("Label", &close), "Close", 28).color = {0.05f, 0.05f, 0.08f, 1};
  root_ = &root;
}

}  // namespace engine::ads
