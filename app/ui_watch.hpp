#pragma once
// What a player sees change on screen, as trace events, so that a black-box
// test need not poll dumps. Looked at after every frame, under every root
// object with a Canvas:
// - "panel" {"path", "shown"}: a child of the canvas became shown or hidden;
// - "text" {"path", "text"}: a text changed and then stayed as it is for
//   kTextSettle seconds (unscaled): a line typed letter by letter is traced
//   once, finished; a counter that changes every frame, once it stops; a
//   text hidden before it settles is not traced;
// - "face" {"path", "sprite"}: the picture of a button changed.
// What a scene shows when it has just loaded is the baseline, not traced.

#include <map>
#include <string>

namespace engine {
class World;
class SceneObject;
}  // namespace engine

namespace app {

class UiWatch {
 public:
  static constexpr double kTextSettle = 0.25;

  // After a frame; `sceneChanged`: the scene was replaced since the last look.
  void observe(engine::World& world, bool sceneChanged);

 private:
  struct TextState {
    std::string text;
    double changedAt = 0;
    bool pending = false;  // changed, not yet traced
    bool seen = false;     // shown at the last look
  };
  void visit(const engine::SceneObject& object, const std::string& path, double now);

  std::map<std::string, bool> panels_;
  std::map<std::string, TextState> texts_;
  std::map<std::string, std::string> faces_;
};

}  // namespace app
