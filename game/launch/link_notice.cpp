/*
 * Opens addresses and raises a panel when one fails, at once or a little later. A refused open
 * shows the panel directly, while an accepted one starts a watch during which onFrame compares the
 * failure count with the one taken before opening.
 */
#include "game/launch/link_notice.hpp"

#include "engine/core/world.hpp"
#include "engine/data/registry.hpp"
#include "engine/services/url_opener.hpp"

namespace launch {

ENGINE_REGISTER(LinkNotice, engine::Behaviour, "LinkNotice") {
  type.field("panel", &LinkNotice::panel)
      .field("showSeconds", &LinkNotice::showSeconds)
      .field("watchSeconds", &LinkNotice::watchSeconds);
}

void LinkNotice::onFirstFrame() {
  if (panel && shownLeft_ <= 0) panel->setActive(false);
}

bool LinkNotice::shown() const { return panel && panel->activeSelf(); }

void LinkNotice::show() {
  // Ends the watch, so the same failure does not restart the countdown on every frame.
  watchLeft_ = 0;
  shownLeft_ = showSeconds;
  if (panel) panel->setActive(true);
}

bool LinkNotice::open(std::string_view address) {
  // Taken before the open, so a failure counted during that call also registers as an increase.
  failuresBefore_ = engine::url::failures();
  if (!engine::url::open(address)) {
    show();
    return false;
  }
  watchLeft_ = watchSeconds;
  return true;
}

void LinkNotice::onFrame() {
  // Real seconds: the notice counts down in a paused menu too.
  const float dt = world().time.unscaledDeltaTime;
  if (watchLeft_ > 0) {
    watchLeft_ -= dt;
    if (engine::url::failures() > failuresBefore_) show();
  }
  if (shownLeft_ > 0) {
    shownLeft_ -= dt;
    if (shownLeft_ <= 0 && panel) panel->setActive(false);
  }
}

bool openLink(engine::World& world, std::string_view address) {
  if (auto* notice = world.findObjectOfType<LinkNotice>()) return notice->open(address);
  return engine::url::open(address);
}

}  // namespace launch
