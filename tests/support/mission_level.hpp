#pragma once
// The playthrough's Level for a game built on the mission core
// (game/common/mission): the running level, the active player and objective, the
// objectives done, the story and briefing boxes, the end panels and NEXT LEVEL
// all come from the scene's MissionManager and its MissionUI. A game's side adds
// what only it knows: its scene and keys, which UIScreens are its win and lose
// panels, its transform buttons, its menu and its own skills.

#include <cstddef>
#include <vector>

#include "tests/support/playthrough.hpp"

namespace common {
class MissionManager;
class MissionUI;
}  // namespace common

namespace playtest {

class MissionLevel : public Level {
 public:
  // Indices into the MissionUI's UIScreens.
  struct EndPanels {
    size_t win, lose;
  };
  explicit MissionLevel(EndPanels panels) : panels_(panels) {}

  engine::Ref<engine::Component> running() const override;
  Outcome outcome() const override;
  bool over() const override;

  engine::SceneObject* player() const override;
  engine::SceneObject* objective() const override;
  int objectivesDone() const override;
  std::vector<engine::SceneObject*> boxes() const override;
  engine::SceneObject* nextLevelButton() const override;

  // The running scene's mission manager and its UI manager, or null.
  static common::MissionManager* mission();
  static common::MissionUI* missionUI();

 private:
  EndPanels panels_;
};

}  // namespace playtest
