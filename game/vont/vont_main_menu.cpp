/*
 * Runs the menu as a set of screens: a screen handler turns them all off, then turns its own on.
 * Saved progress is read into unlockedlevels at creation, and the buttons' state and the tile
 * marks are worked out from it. Starting a level or free roam goes through
 * loadBehindLoadingScreen, which normally hands the scene name to the Loading routine; a level's
 * index is saved before that.
 */
#include "game/vont/vont_main_menu.hpp"

#include <string>

#include "engine/audio/audio_source.hpp"
#include "engine/core/world.hpp"
#include "engine/data/registry.hpp"
#include "engine/data/scene_manager.hpp"
#include "engine/services/ads.hpp"
#include "engine/services/analytics.hpp"
#include "engine/services/platform.hpp"
#include "game/launch/link_notice.hpp"
#include "game/launch/catalogue.hpp"

namespace vont {

ENGINE_REGISTER(Vont_MainMenu, engine::Behaviour, "Vont_MainMenu") {
  type.field("levelBtns", &Vont_MainMenu::levelBtns)
      .field("mainMenuScreens", &Vont_MainMenu::mainMenuScreens)
      .field("_audioClip", &Vont_MainMenu::_audioClip)
      .field("unlockedlevels", &Vont_MainMenu::unlockedlevels)
      .field("rewardTxt", &Vont_MainMenu::rewardTxt)
      .field("moreGamesUrl", &Vont_MainMenu::moreGamesUrl)
      .field("rateUsUrl", &Vont_MainMenu::rateUsUrl)
      .method("CheckLevelUnlocked", &Vont_MainMenu::CheckLevelUnlocked)
      .method("ShowReward", &Vont_MainMenu::ShowReward)
      .method("EnableModeSelection", &Vont_MainMenu::EnableModeSelection)
      .method("EnableLevelSelectionScreen", &Vont_MainMenu::EnableLevelSelectionScreen)
      .method("OpenSelectedLevel", &Vont_MainMenu::OpenSelectedLevel)
      .method("OpenFreeRoam", &Vont_MainMenu::OpenFreeRoam)
      .method("GoBackToMainMenu", &Vont_MainMenu::GoBackToMainMenu)
      .method("DeactiveAllScreens", &Vont_MainMenu::DeactiveAllScreens)
      .method("PlayClip", &Vont_MainMenu::PlayClip)
      .method("MoreGames", &Vont_MainMenu::MoreGames)
      .method("RateUs", &Vont_MainMenu::RateUs);
}

namespace {

// Indices into mainMenuScreens, so they must match the order in which the scene lists its screens.
constexpr size_t kMainScreen = 0, kLevelSelection = 1, kModeSelection = 2, kLoadingScreen = 3;

void progression(std::string_view text) { engine::analytics::progressionEvent(engine::analytics::Status::start, text); }

}  // namespace

void Vont_MainMenu::onCreate() {
  sceneTo.reset();
  CheckLevelUnlocked();
  showBanner();
}

void Vont_MainMenu::onFirstFrame() {
  showScreen(kMainScreen);
  ShowReward();
  progression("Vont_MainMenu");
}

// Only switches buttons on; a tile beyond `last` keeps the state it had. A `last` of -1 enables
// none, and one past the final tile stops at the end of the list. The marks come after the loop
// because "Lock" is read from the buttons' state.
void Vont_MainMenu::makeInteractable(int last) {
  for (int i = 0; i <= last && i < static_cast<int>(levelBtns.size()); ++i)
    if (auto& button = levelBtns[static_cast<size_t>(i)]) button->interactable = true;
  showLevelMarks();
}

void Vont_MainMenu::showLevelMarks() {
  for (size_t i = 0; i < levelBtns.size(); ++i) {
    engine::Button* button = levelBtns[i].get();
    if (!button) continue;
    if (engine::SceneObject* lock = button->object().find("Lock")) lock->setActive(!button->interactable);
    if (engine::SceneObject* done = button->object().find("Done"))
      done->setActive(static_cast<int>(i) < unlockedlevels);
  }
}

// Turns the saved count into the index of the last level won: 3 enables tiles 0 to 2, and the
// default 0 gives -1, which enables none. The level selection screen later opens one tile more.
void Vont_MainMenu::CheckLevelUnlocked() {
  unlockedlevels = launch::keys::UnlockedLevels.get(0);
  makeInteractable(unlockedlevels - 1);
}

void Vont_MainMenu::ShowReward() {
  if (rewardTxt) rewardTxt->text = "POINTS: " + std::to_string(launch::keys::Reward.get());
}

void Vont_MainMenu::showScreen(size_t index) {
  if (index < mainMenuScreens.size() && mainMenuScreens[index]) mainMenuScreens[index]->setActive(true);
}

void Vont_MainMenu::showBanner() {
  // A zero id means that no banner has been made yet; later calls show the same one again.
  if (!banner_.id) banner_ = engine::ads::createBanner();
  engine::ads::showBanner(0, banner_);
}

void Vont_MainMenu::menuAdverts() {
  if (!engine::platform::isMobile()) return;
  showBanner();
  engine::ads::showInterstitial(0);
}

void Vont_MainMenu::EnableModeSelection() {
  PlayClip(0);
  DeactiveAllScreens();
  showScreen(kModeSelection);
  progression("Vont_LevelSelection");
  menuAdverts();
}

void Vont_MainMenu::EnableLevelSelectionScreen() {
  PlayClip(0);
  DeactiveAllScreens();
  showScreen(kLevelSelection);
  // The count itself is the index of the next level to play. With 3 levels won, tiles 0 to 3 can
  // be pressed while "Done" shows on 0 to 2; with none won, tile 0 can be pressed.
  makeInteractable(unlockedlevels);
  progression("Vont_LevelSelection");
  menuAdverts();
}

void Vont_MainMenu::OpenSelectedLevel(int levelNo) {
  PlayClip(0);
  // levelNo counts from 1 and the stored index from 0, so level 3 stores 2.
  launch::keys::OpenSelectedLevel.set(levelNo - 1);
  DeactiveAllScreens();
  if (engine::platform::isMobile()) engine::ads::showInterstitial(1);
  loadBehindLoadingScreen(launch::scenes::Vont_GamePlay);
}

void Vont_MainMenu::OpenFreeRoam() {
  PlayClip(0);
  DeactiveAllScreens();
  loadBehindLoadingScreen(launch::scenes::Vont_GamePlayFreeMode);
}

void Vont_MainMenu::loadBehindLoadingScreen(std::string_view scene) {
  // The routine is started on this behaviour, so it is used only while the menu object is active;
  // otherwise the scene is loaded directly, without the loading screen.
  if (object().activeInHierarchy())
    startRoutine(Loading(std::string(scene)));
  else
    engine::SceneManager::of(world()).loadScene(scene);
}

void Vont_MainMenu::GoBackToMainMenu() {
  PlayClip(1);
  DeactiveAllScreens();
  showScreen(kMainScreen);
}

void Vont_MainMenu::DeactiveAllScreens() {
  for (auto& screen : mainMenuScreens)
    if (screen) screen->setActive(false);
}

void Vont_MainMenu::PlayClip(int Clipno) {
  auto* source = object().get<engine::AudioSource>();
  // A missing audio source or an index outside the clip list leaves the click silent, and the
  // calling handler carries on.
  if (!source || Clipno < 0 || Clipno >= static_cast<int>(_audioClip.size())) return;
  source->playOneShot(_audioClip[static_cast<size_t>(Clipno)]);
}

// Takes the name by value because a coroutine keeps its parameters across suspension; a
// string_view could outlive the text it points to. The caller has already turned the other screens
// off.
engine::Routine Vont_MainMenu::Loading(std::string sceneName) {
  showScreen(kLoadingScreen);
  sceneTo = engine::SceneManager::of(world()).loadSceneAsync(sceneName);
  co_await sceneTo;
}

void Vont_MainMenu::MoreGames() {
  PlayClip(0);
  launch::openLink(world(), moreGamesUrl);
}

void Vont_MainMenu::RateUs() {
  PlayClip(0);
  launch::openLink(world(), rateUsUrl);
}

}  // namespace vont
