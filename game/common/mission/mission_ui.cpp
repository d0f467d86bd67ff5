/*
 * Runs the in-level screens from the story box to the end panels. Typing and loading run as
 * routines on this object, and one set of typing fields tracks the text in progress, so a new text
 * first completes the old one. The mission manager is fetched anew at each use, and steps that
 * need it are skipped while there is none. The retry flag is static, so it outlives the scene that
 * set it.
 */
#include "game/common/mission/mission_ui.hpp"

#include <utility>

#include "game/common/look/smooth_mouse_look.hpp"

#include "engine/audio/audio_system.hpp"
#include "engine/core/world.hpp"
#include "engine/data/scene_manager.hpp"
#include "engine/input/virtual_input.hpp"
#include "game/common/mission/level_timer_base.hpp"
#include "game/common/mission/mission_manager.hpp"
#include "game/common/mission/player_forms.hpp"
#include "game/common/scene_ui.hpp"

namespace common {

namespace {

void setListenerVolume(engine::World& world, float volume) { engine::AudioSystem::of(world).setListenerVolume(volume); }

}  // namespace

bool MissionUI::retrying_ = false;

// Reading also clears the flag, so a second call in the same level start gets false.
bool MissionUI::takeRetry() { return std::exchange(retrying_, false); }

MissionManager* MissionUI::mission() const { return MissionManager::current(); }

void MissionUI::onCreate() {
  DeActiveAllScreens();
  world().time.timeScale = 1;
}

// Replaces any myAudio set earlier with the source on this object, which may be null; the sound
// calls test for that.
void MissionUI::onFirstFrame() {
  SetShootUp();
  myAudio = object().get<engine::AudioSource>();
}

engine::SceneObject* MissionUI::pausePanel() const {
  return panels_.pause < UIScreens.size() ? UIScreens[panels_.pause].get() : nullptr;
}

void MissionUI::showScreen(size_t index, bool shown) {
  if (index < UIScreens.size()) setActive(UIScreens[index], shown);
}

void MissionUI::DeActiveAllScreens() {
  for (auto& screen : UIScreens) setActive(screen, false);
}

void MissionUI::SetShootUp() {
  auto& input = engine::VirtualInput::get();
  input.release("FireBullets");
  input.release("FireMissile");
}

void MissionUI::ShowStory() {
  setActive(StartingStory, true);
  MissionManager* m = mission();
  if (const MissionLevelStats* stats = m ? m->missionStats() : nullptr) startTyping(stats->storyTxt, StoryText);
}

void MissionUI::showInstructions() {
  setActive(instructionBox, true);
  MissionManager* m = mission();
  if (const MissionLevelStats* stats = m ? m->missionStats() : nullptr) startTyping(stats->instruction, textbox);
}

// Letters are appended to what the box already shows, so the final text is fixed before typing
// begins: a box holding "Go: " given "left" ends as "Go: left". An inactive object starts no
// routine and leaves the box untouched.
void MissionUI::startTyping(const std::string& text, engine::Ref<engine::Text> box) {
  if (!object().activeInHierarchy()) return;
  finishTyping();
  if (box && !text.empty()) {
    typingBox_ = box;
    typedText_ = box->text + text;
  }
  typer_ = startRoutine(Typer(text, std::move(box)));
}

bool MissionUI::finishTyping() {
  if (!typingBox_) return false;
  // Stopped before the full text is written, or the routine would add its remaining letters after
  // it.
  stopRoutine(typer_);
  typingBox_->text = typedText_;
  typingBox_ = {};
  return true;
}

void MissionUI::CloseStoryBox() {
  if (finishTyping()) return;
  setActive(StartingStory, false);
  showInstructions();
}

// Both arguments are taken by value because the routine outlives the call that started it. The box
// is tested again after each wait, since it may have gone meanwhile. Ten letters take at least 11
// steps, 0.44 s.
engine::Routine MissionUI::Typer(std::string instruction, engine::Ref<engine::Text> textBox) {
  co_await engine::seconds(kTypingStep);
  for (char letter : instruction) {
    if (!textBox) co_return;
    if (auto* sound = textBox->object().get<engine::AudioSource>()) sound->play();
    textBox->text += letter;
    co_await engine::seconds(kTypingStep);
  }
  if (typingBox_ == textBox) typingBox_ = {};
}

void MissionUI::PlaySound() {
  if (myAudio) myAudio->play();
}

void MissionUI::OnPause() {
  // The pause key reaches the pause button under the pause panel too: a game
  // already paused stays as it is (no second click, no second advert).
  if (engine::SceneObject* panel = pausePanel(); panel && panel->activeSelf()) return;
  onPausing();
  StopAllAudios();
  // The click follows StopAllAudios so that the muting does not come after it.
  PlaySound();
  setScenePaused(world(), pausePanel(), true);
  showInterstitialOnPhones(2);
}

void MissionUI::OnResume() {
  setScenePaused(world(), pausePanel(), false);
  onResuming();
  PlaySound();
  ResumeAllAudios();
}

void MissionUI::leaveFor(std::string_view sceneName) {
  // NextLevel calls startLoading directly and so never raises this flag; leaving for another scene
  // clears it.
  retrying_ = sceneName == progress_.gameplayScene;  // the same level again
  setListenerVolume(world(), 1);
  PlaySound();
  world().time.timeScale = 1;
  DeActiveAllScreens();
  startLoading(std::string(sceneName));
}

// Indices start at 0: with 15 levels, index 13 moves on to 14, while at 14 the stored selection
// stays and pastLastLevel takes over.
void MissionUI::NextLevel() {
  PlaySound();
  const int selected = progress_.selectedLevel.get();
  if (selected + 1 >= levelCount()) {
    pastLastLevel();
    return;
  }
  progress_.selectedLevel.set(selected + 1);
  startLoading(std::string(progress_.gameplayScene));
}

// Without an active object to run the routine, the scene is loaded directly, with no loading
// panel.
void MissionUI::startLoading(std::string sceneName) {
  if (object().activeInHierarchy())
    startRoutine(Loading(std::move(sceneName)));
  else
    engine::SceneManager::of(world()).loadScene(sceneName);
}

engine::Routine MissionUI::Loading(std::string sceneName) {
  engine::SceneObject* panel = panels_.loading < UIScreens.size() ? UIScreens[panels_.loading].get() : nullptr;
  return loadSceneBehind(world(), panel, std::move(sceneName), loadScene);
}

// Sounds stop even without a manager. The timer is touched only where objectives are played, but
// gameOver is set in either case.
void MissionUI::stopLevel() {
  StopAllAudios();
  StopOtherVehiclesSounds();
  MissionManager* m = mission();
  if (!m) return;
  if (m->playsObjectives())
    if (MissionLevelTimer* timer = m->missionTimer()) timer->stop = true;
  m->gameOver = true;
}

void MissionUI::showEndPanel(bool won) {
  const engine::SoundClipRef& jingle = won ? gameWinAudio : gameLoseAudio;
  if (myAudio && jingle) myAudio->playOneShot(jingle);
  showScreen(won ? panels_.win : panels_.lose, true);
  // The end panel's buttons need the pointer, even with the mouse look still on.
  SmoothMouseLook::releaseCursor(world());
}

// Only winning the highest unlocked level opens another: with 4 unlocked, winning 4 stores 5 and
// replaying 2 changes nothing. The last level never raises the value.
void MissionUI::UnlockLevel() {
  const int unlocked = progress_.unlockedLevels.get();
  const int selected = progress_.selectedLevel.get();
  if (unlocked == selected && selected != progress_.lastLevel) progress_.unlockedLevels.set(unlocked + 1);
}

void MissionUI::keepProgress() {
  UnlockLevel();
  launch::flush();
}

// The namespace qualifier is needed: without it the member would call itself.
void MissionUI::showInterstitialOnPhones(int placement) { common::showInterstitialOnPhones(placement); }

void MissionUI::progression(const std::string& text) { common::progression(text); }

}  // namespace common
