#pragma once
// Outbound links with a sign when they do not open. A menu opens its store
// and policy links through openLink; when the scene has a LinkNotice, a link
// that the system cannot open (no browser, or the browser program failed)
// shows the notice's panel for `showSeconds`, so a tap is never met with
// nothing. The browser's failure may come a moment after the tap (the program
// ends with it), so the notice keeps watching for `watchSeconds`.

#include <string_view>

#include "engine/core/component.hpp"
#include "engine/core/scene_object.hpp"

namespace engine {
class World;
}

namespace launch {

class LinkNotice : public engine::Behaviour {
 public:
  engine::Ref<engine::SceneObject> panel;  // hidden until a link fails
  float showSeconds = 3;
  float watchSeconds = 8;

  void onFirstFrame() override;
  void onFrame() override;
  // Opens `address`; false when it was refused or could not be opened at once.
  bool open(std::string_view address);
  bool shown() const;

 private:
  void show();

  int failuresBefore_ = 0;
  float watchLeft_ = 0;
  float shownLeft_ = 0;
};

// Opens `address` through the world's LinkNotice when it has one.
bool openLink(engine::World& world, std::string_view address);

}  // namespace launch
