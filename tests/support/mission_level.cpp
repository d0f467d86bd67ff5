/*
 * Answers the playthrough's questions about a level by looking up the current MissionManager, and
 * through it the MissionUI, afresh on each call; only the panel indices are stored. With no
 * manager the answers fall back to null, zero, an empty list or Outcome::none, while over() reads
 * true.
 */
#include "tests/support/mission_level.hpp"

#include "game/common/mission/mission_manager.hpp"
#include "game/common/mission/mission_ui.hpp"

namespace playtest {

engine::Ref<engine::Component> MissionLevel::running() const { return engine::Ref<engine::Component>(mission()); }

common::MissionManager* MissionLevel::mission() { return common::MissionManager::current(); }

common::MissionUI* MissionLevel::missionUI() {
  auto* m = mission();
  return m ? m->missionUI() : nullptr;
}

Outcome MissionLevel::outcome() const {
  auto* u = missionUI();
  if (!u) return Outcome::none;
  // An index past the end of UIScreens, or a null entry there, counts as not shown.
  auto shown = [&](size_t i) { return i < u->UIScreens.size() && u->UIScreens[i] && u->UIScreens[i]->activeSelf(); };
  if (shown(panels_.win)) return Outcome::won;
  if (shown(panels_.lose)) return Outcome::lost;
  return Outcome::none;
}

bool MissionLevel::over() const {
  auto* m = mission();
  return !m || m->gameOver;
}

engine::SceneObject* MissionLevel::player() const {
  auto* m = mission();
  return m ? m->activePlayer.get() : nullptr;
}

engine::SceneObject* MissionLevel::objective() const {
  auto* m = mission();
  return m ? m->activeObjective.get() : nullptr;
}

int MissionLevel::objectivesDone() const {
  auto* m = mission();
  return m ? m->objCount : 0;
}

// Story first, then briefing; a null entry is passed on as it is.
std::vector<engine::SceneObject*> MissionLevel::boxes() const {
  auto* u = missionUI();
  if (!u) return {};
  return {u->StartingStory.get(), u->instructionBox.get()};
}

engine::SceneObject* MissionLevel::nextLevelButton() const {
  auto* u = missionUI();
  return u ? u->nextLevelBtn.get() : nullptr;
}

}  // namespace playtest
