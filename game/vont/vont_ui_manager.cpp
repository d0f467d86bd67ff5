#include "game/vont/vont_ui_manager.hpp"

#include <string>

#include "engine/audio/audio_system.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/data/registry.hpp"
#include "engine/data/scene_manager.hpp"
#include "engine/input/virtual_input.hpp"
#include "engine/services/ads.hpp"
#include "engine/services/analytics.hpp"
#include "engine/services/platform.hpp"
#include "game/launch/catalogue.hpp"
#include "game/vont/vont_forms.hpp"
#include "game/vont/vont_game_manager.hpp"
#include "game/vont/vont_level_stats.hpp"
#include "game/vont/vont_level_timer.hpp"
#include "kits/plane/aeroplane_audio.hpp"

namespace vont {

ENGINE_REGISTER(Vont_UIManager, engine::Behaviour, "Vont_UIManager") {
  type.field("UIScreens", &Vont_UIManager::UIScreens)
      .field("tarv_controlCanvas", &Vont_UIManager::tarv_controlCanvas)
      .field("myAudio", &Vont_UIManager::myAudio)
      .field("stopAudios", &Vont_UIManager::stopAudios)
      .field("gameWinAudio", &Vont_UIManager::gameWinAudio)
      .field("gameLoseAudio", &Vont_UIManager::gameLoseAudio)
      .field("nextLevelBtn", &Vont_UIManager::nextLevelBtn)
      .field("StartingStory", &Vont_UIManager::StartingStory)
      .field("instructionBox", &Vont_UIManager::instructionBox)
      .field("textbox", &Vont_UIManager::textbox)
      .field("StoryText", &Vont_UIManager::StoryText)
      .field("rewardTxt", &Vont_UIManager::rewardTxt)
      .field("totalLevels", &Vont_UIManager::totalLevels)
      .method("DeActiveAllScreens", &Vont_UIManager::DeActiveAllScreens)
      .method("SetShootUp", &Vont_UIManager::SetShootUp)
      .method("ShowStory", &Vont_UIManager::ShowStory)
      .method("showInstructions", &Vont_UIManager::showInstructions)
      .method("CloseStoryBox", &Vont_UIManager::CloseStoryBox)
      .method("CloseMissionDialog", &Vont_UIManager::CloseMissionDialog)
      .method("PlaySound", &Vont_UIManager::PlaySound)
      .method("OnPause", &Vont_UIManager::OnPause)
      .method("OnResume", &Vont_UIManager::OnResume)
      .method("OnRestart", &Vont_UIManager::OnRestart)
      .method("GotoHome", &Vont_UIManager::GotoHome)
      .method("NextLevel", &Vont_UIManager::NextLevel)
      .method("GameOver", &Vont_UIManager::GameOver)
      .method("UnlockLevel", &Vont_UIManager::UnlockLevel)
      .method("StopAllAudios", &Vont_UIManager::StopAllAudios)
      .method("ResumeAllAudios", &Vont_UIManager::ResumeAllAudios)
      .method("StopOtherVehiclesSounds", &Vont_UIManager::StopOtherVehiclesSounds)
      .method("MuteActiveVehicleSFX", &Vont_UIManager::MuteActiveVehicleSFX)
      .method("UnMuteActiveVehicleSFX", &Vont_UIManager::UnMuteActiveVehicleSFX)
      .method("ActivateShipControls", &Vont_UIManager::ActivateShipControls);
}

namespace {

constexpr int kGameplayPanel = 0, kPausePanel = 1, kWinPanel = 2, kLosePanel = 3, kLoadingPanel = 4, kShipPanel = 5;
constexpr float kTypingStep = 0.04f;  // seconds between letters

void showInterstitialOnPhones(int placement) {
  if (engine::platform::isMobile()) engine::ads::showInterstitial(placement);
}

void progression(const std::string& text) {
  engine::analytics::progressionEvent(engine::analytics::Status::start, text);
}

void setListenerVolume(engine::World& world, float volume) { engine::AudioSystem::of(world).setListenerVolume(volume); }

Vont_GameManager* manager() { return Vont_GameManager::instance; }
engine::SceneObject* activePlayer() { return manager() ? manager()->activePlayer.get() : nullptr; }

void muteAeroplane(engine::SceneObject* plane, bool mute) {
  auto* audio = plane ? plane->get<kits::AeroplaneAudio>() : nullptr;
  if (!audio) return;
  if (audio->windSource) audio->windSource->mute = mute;
  if (audio->engineSource) audio->engineSource->mute = mute;
}

// The object holding a car's engine sounds: the parent of the first sound
// source on the car or its active children.
engine::SceneObject* carSoundHolder(engine::SceneObject* car) {
  auto* source = car ? car->getInChildren<engine::AudioSource>() : nullptr;
  return source ? source->object().parent() : nullptr;
}

}  // namespace

void Vont_UIManager::onCreate() {
  DeActiveAllScreens();
  world().time.timeScale = 1;
}

void Vont_UIManager::onFirstFrame() {
  SetShootUp();
  myAudio = object().get<engine::AudioSource>();
  showScreen(kGameplayPanel, true);
}

void Vont_UIManager::showScreen(size_t index, bool shown) {
  if (index < UIScreens.size()) setActive(UIScreens[index], shown);
}

void Vont_UIManager::DeActiveAllScreens() {
  for (auto& screen : UIScreens) setActive(screen, false);
}

void Vont_UIManager::SetShootUp() {
  auto& input = engine::VirtualInput::get();
  input.release("FireBullets");
  input.release("FireMissile");
}

const Vont_LevelStats* Vont_UIManager::levelStats() const {
  return manager() ? manager()->levelStats.get() : nullptr;
}

void Vont_UIManager::ShowStory() {
  setActive(StartingStory, true);
  if (const auto* stats = levelStats()) startTyping(stats->storyTxt, StoryText);
}

void Vont_UIManager::showInstructions() {
  setActive(instructionBox, true);
  if (const auto* stats = levelStats()) startTyping(stats->instruction, textbox);
}

void Vont_UIManager::startTyping(const std::string& text, engine::Ref<engine::Text> box) {
  if (object().activeInHierarchy()) startRoutine(Typer(text, std::move(box)));
}

void Vont_UIManager::CloseStoryBox() {
  setActive(StartingStory, false);
  showInstructions();
}

void Vont_UIManager::CloseMissionDialog() {
  setActive(instructionBox, false);
  if (Vont_GameManager* m = manager()) {
    m->setControllers();
    m->StartTimerNow();
    m->OnSiren();
  }
}

engine::Routine Vont_UIManager::Typer(std::string instruction, engine::Ref<engine::Text> textBox) {
  co_await engine::seconds(kTypingStep);
  for (char letter : instruction) {
    if (!textBox) co_return;
    if (auto* sound = textBox->object().get<engine::AudioSource>()) sound->play();
    textBox->text += letter;
    co_await engine::seconds(kTypingStep);
  }
}

void Vont_UIManager::PlaySound() {
  if (myAudio) myAudio->play();
}

void Vont_UIManager::OnPause() {
  setListenerVolume(world(), 0);
  StopAllAudios();
  PlaySound();
  world().time.timeScale = 0;
  showScreen(kPausePanel, true);
  showInterstitialOnPhones(2);
}

void Vont_UIManager::OnResume() {
  setListenerVolume(world(), 1);
  world().time.timeScale = 1;
  PlaySound();
  ResumeAllAudios();
  showScreen(kPausePanel, false);
}

void Vont_UIManager::leaveFor(std::string_view sceneName) {
  setListenerVolume(world(), 1);
  PlaySound();
  world().time.timeScale = 1;
  DeActiveAllScreens();
  startLoading(std::string(sceneName));
}

void Vont_UIManager::OnRestart() {
  const bool freeMode = manager() && manager()->isFreeMode;
  leaveFor(freeMode ? launch::scenes::Vont_GamePlayFreeMode : launch::scenes::Vont_GamePlay);
}

void Vont_UIManager::GotoHome() { leaveFor(launch::scenes::Vont_MainMenu); }

void Vont_UIManager::NextLevel() {
  PlaySound();
  const int selected = launch::keys::OpenSelectedLevel.get();
  if (selected + 1 >= totalLevels) {
    engine::log::info("Game Ended");
    return;
  }
  launch::keys::OpenSelectedLevel.set(selected + 1);
  startLoading(std::string(launch::scenes::Vont_GamePlay));
}

void Vont_UIManager::startLoading(std::string sceneName) {
  if (object().activeInHierarchy())
    startRoutine(Loading(std::move(sceneName)));
  else
    engine::SceneManager::of(world()).loadScene(sceneName);
}

engine::Routine Vont_UIManager::Loading(std::string sceneName) {
  showScreen(kLoadingPanel, true);
  loadScene = engine::SceneManager::of(world()).loadSceneAsync(sceneName);
  co_await loadScene;
}

void Vont_UIManager::GameOver(bool status) {
  StopAllAudios();
  StopOtherVehiclesSounds();
  Vont_GameManager* m = manager();
  if (m) {
    m->spawnEnemy = false;
    if (!m->isFreeMode && m->TimerScript) m->TimerScript->stop = true;
    m->gameOver = true;
  }
  SetShootUp();
  if (m) m->Cancel();
  const bool freeMode = m && m->isFreeMode;
  const std::string level = std::to_string(m ? m->levelForGA : 0);

  if (status) {
    if (myAudio && gameWinAudio) myAudio->playOneShot(gameWinAudio);
    showScreen(kWinPanel, true);
    std::string text;
    if (freeMode) {
      if (rewardTxt) rewardTxt->text = "Reward: " + std::to_string(m->pointsEarned);
      launch::keys::Reward.add(m->pointsEarned);
      text = "Free Mode Vont " + level + " Win";
    } else {
      const int points = levelStats() ? levelStats()->levelPoints : 0;
      launch::keys::Reward.add(points);
      if (rewardTxt) rewardTxt->text = "Reward: " + std::to_string(points);
      launch::flush();
      if (m && m->levelno == launch::levels::VontLast)
        setActive(nextLevelBtn, false);
      else
        UnlockLevel();
      text = "Vont_Level " + level + " Win";
    }
    progression(text);
    showInterstitialOnPhones(3);
  } else {
    if (myAudio && gameLoseAudio) myAudio->playOneShot(gameLoseAudio);
    showScreen(kLosePanel, true);
    progression(freeMode ? "Free Mode " + level + " End" : "Vont_Level " + level + " Lose");
    showInterstitialOnPhones(4);
  }
}

void Vont_UIManager::UnlockLevel() {
  const int unlocked = launch::keys::UnlockedLevels.get();
  const int selected = launch::keys::OpenSelectedLevel.get();
  if (unlocked == selected && selected != launch::levels::VontLast) launch::keys::UnlockedLevels.set(unlocked + 1);
}

void Vont_UIManager::setSceneSounds(bool mute) {
  engine::SceneObject* p = activePlayer();
  if (isCar(p))
    if (engine::SceneObject* all = world().find("All Audio Sources")) all->setActive(!mute);
  for (auto* source : world().findObjectsOfType<engine::AudioSource>()) source->mute = mute;
  for (auto& source : stopAudios)
    if (source) source->mute = mute;
  if (isPlane(p)) {
    muteAeroplane(p, mute);
  } else if (isCar(p)) {
    if (auto* own = p->get<engine::AudioSource>()) own->mute = mute;
  } else if (isBike(p)) {
    setActive(childAt(p, {0, 2}), !mute);
  }
}

void Vont_UIManager::StopAllAudios() { setSceneSounds(true); }

void Vont_UIManager::ResumeAllAudios() { setSceneSounds(false); }

void Vont_UIManager::StopOtherVehiclesSounds() {
  Vont_GameManager* m = manager();
  if (!m) return;
  for (size_t i = 0; i < m->objVehicle.size(); ++i) {
    engine::SceneObject* p = m->activePlayer;
    if (isPlane(p))
      muteAeroplane(p, true);
    else if (isCar(p))
      setActive(carSoundHolder(p), false);
    else if (isBike(p))
      setActive(childAt(p, {0, 2}), false);
  }
}

void Vont_UIManager::MuteActiveVehicleSFX() {
  engine::SceneObject* p = activePlayer();
  if (isCar(p))
    setActive(carSoundHolder(p), false);
  else if (isPlane(p))
    muteAeroplane(p, true);
}

void Vont_UIManager::UnMuteActiveVehicleSFX() {
  engine::SceneObject* p = activePlayer();
  if (isBike(p)) return;
  if (isCar(p))
    setActive(carSoundHolder(p), true);
  else if (isPlane(p))
    muteAeroplane(p, false);
}

void Vont_UIManager::ActivateShipControls() {
  showScreen(kShipPanel, true);
  setActive(tarv_controlCanvas, false);
}

}  // namespace vont
