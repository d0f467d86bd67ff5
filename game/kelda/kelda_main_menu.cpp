/*
 * Drives the menu scene by hiding every entry of the screen list and then showing one of them by
 * index. The first frame sets up the main screen, points and pages, then moves on to level
 * selection, which reads the unlocked level and the star values from the stored launch keys.
 * Choosing a level writes its index to another key before the play scene loads, so the choice
 * passes between scenes through storage and not through an object. Page changes go through one
 * function that keeps the page number and the arrows in step.
 */
#include "game/kelda/kelda_main_menu.hpp"

#include <algorithm>
#include <string>

#include "engine/audio/audio_source.hpp"
#include "engine/core/world.hpp"
#include "engine/data/registry.hpp"
#include "engine/data/scene_manager.hpp"
#include "engine/services/ads.hpp"
#include "engine/services/analytics.hpp"
#include "engine/services/platform.hpp"
#include "game/kelda/kelda_main_menu_transformation.hpp"
#include "game/launch/banner_ad.hpp"
#include "game/launch/catalogue.hpp"
#include "game/launch/link_notice.hpp"

namespace kelda {

ENGINE_REGISTER(Kelda_MainMenu, engine::Behaviour, "Kelda_MainMenu") {
  type.field("mainMenuScreens", &Kelda_MainMenu::mainMenuScreens)
      .field("levelPages", &Kelda_MainMenu::levelPages)
      .field("levelBtns", &Kelda_MainMenu::levelBtns)
      .field("prevPageBtn", &Kelda_MainMenu::prevPageBtn)
      .field("nextPageBtn", &Kelda_MainMenu::nextPageBtn)
      .field("pageNum", &Kelda_MainMenu::pageNum)
      .field("unlockedlevels", &Kelda_MainMenu::unlockedlevels)
      .field("starsNum", &Kelda_MainMenu::starsNum)
      .field("rewardTxt", &Kelda_MainMenu::rewardTxt)
      .field("roboTransformations", &Kelda_MainMenu::roboTransformations)
      .field("_audioClip", &Kelda_MainMenu::_audioClip)
      .field("moreGamesUrl", &Kelda_MainMenu::moreGamesUrl)
      .field("rateUsUrl", &Kelda_MainMenu::rateUsUrl)
      .method("ShowMainMenuScreen", &Kelda_MainMenu::ShowMainMenuScreen)
      .method("ShowReward", &Kelda_MainMenu::ShowReward)
      .method("EnableLevelSelectionScreen", &Kelda_MainMenu::EnableLevelSelectionScreen)
      .method("NextPage", &Kelda_MainMenu::NextPage)
      .method("PrevPage", &Kelda_MainMenu::PrevPage)
      .method("CheckArrows", &Kelda_MainMenu::CheckArrows)
      .method("OpenSelectedLevel", &Kelda_MainMenu::OpenSelectedLevel)
      .method("GoBackToMainMenu", &Kelda_MainMenu::GoBackToMainMenu)
      .method("PlayClip", &Kelda_MainMenu::PlayClip)
      .method("MoreGames", &Kelda_MainMenu::MoreGames)
      .method("RateUs", &Kelda_MainMenu::RateUs);
}

namespace {

// Positions in mainMenuScreens, so the scene's list has to keep this order.
constexpr size_t kMainScreen = 0, kLevelSelection = 1, kLoadingScreen = 2;
// Positions in _audioClip, passed to PlayClip.
constexpr int kClick = 0, kBackClick = 1;

void progression(std::string_view text) { engine::analytics::progressionEvent(engine::analytics::Status::start, text); }

}  // namespace

void Kelda_MainMenu::onCreate() { sceneTo.reset(); }

// ShowMainMenuScreen sends "Kelda2_MainMenu": the menu's opening sends it once.
void Kelda_MainMenu::onFirstFrame() {
  ShowMainMenuScreen();
  ShowReward();
  showPage(0);
  // Must come last: it hides the main screen and ends the robot show that ShowMainMenuScreen has
  // just switched on, which leaves level selection as the opening screen.
  EnableLevelSelectionScreen();
}

void Kelda_MainMenu::hideScreens() {
  for (auto& screen : mainMenuScreens)
    if (screen) screen->setActive(false);
}

// An index past the list or an empty slot shows nothing; after hideScreens that leaves no screen
// on.
void Kelda_MainMenu::showScreen(size_t index) {
  if (index < mainMenuScreens.size() && mainMenuScreens[index]) mainMenuScreens[index]->setActive(true);
}

void Kelda_MainMenu::ShowMainMenuScreen() {
  hideScreens();
  showScreen(kMainScreen);
  // Activating the object starts the robot show again through its onActivate, which is how the
  // show returns after DisableTransformation has switched the object off.
  if (roboTransformations) roboTransformations->setActive(true);
  progression("Kelda2_MainMenu");
  if (engine::platform::isMobile() && launch::BannerAd::instance) launch::BannerAd::instance->showBanner();
}

void Kelda_MainMenu::ShowReward() {
  if (rewardTxt) rewardTxt->text = "POINTS: " + std::to_string(launch::keys::Kelda2_Reward.get());
}

void Kelda_MainMenu::EnableLevelSelectionScreen() {
  PlayClip(kClick);
  // Switching off only the parent could leave a figure showing, since the routine that would hide
  // it ends; DisableTransformation hides the figures as well.
  if (auto* show = roboTransformations ? roboTransformations->get<Kelda_MainMenuTransformation>() : nullptr)
    show->DisableTransformation();
  progression("Kelda2_LevelSelection");
  if (engine::platform::isMobile()) engine::ads::showInterstitial(0);
  hideScreens();
  showScreen(kLevelSelection);

  // The stored value is the index of the last unlocked level, not a count: 0 unlocks the first
  // button, and a negative value leaves all the buttons as they are.
  unlockedlevels = launch::keys::Kelda2_UnlockedLevels.get();
  if (unlockedlevels < 0) return;
  // The store may name more levels than the scene has buttons.
  const int last = std::min(unlockedlevels, static_cast<int>(levelBtns.size()) - 1);
  // With 10 buttons and a stored 12, last is 9 and every button is unlocked; with no buttons it is
  // -1 and the loop does not run.
  for (int i = 0; i <= last; ++i) {
    engine::SceneObject* button = levelBtns[static_cast<size_t>(i)];
    if (!button) continue;
    if (auto* b = button->get<engine::Button>()) b->interactable = true;
    starsNum = launch::keldaStars(launch::keys::levelStarReward(i).get());
    // Two stars switch on children 0 and 1. Stars are only switched on here, so they have to start
    // hidden in the scene.
    for (int s = 0; s < starsNum; ++s)
      if (engine::SceneObject* star = button->child(static_cast<size_t>(s))) star->setActive(true);
  }
}

int Kelda_MainMenu::pageCount() const { return levelPages ? static_cast<int>(levelPages->childCount()) : 0; }

// A page past either end stays at that end: with 3 pages, asking for 3 gives 2 and asking for -1
// gives 0. With no pages pageNum becomes 0 and both arrows are disabled.
void Kelda_MainMenu::showPage(int page) {
  const int count = pageCount();
  pageNum = std::clamp(page, 0, std::max(count - 1, 0));
  for (int i = 0; i < count; ++i) levelPages->child(static_cast<size_t>(i))->setActive(i == pageNum);
  CheckArrows();
}

void Kelda_MainMenu::NextPage() {
  PlayClip(kClick);
  showPage(pageNum + 1);
}

void Kelda_MainMenu::PrevPage() {
  PlayClip(kClick);
  showPage(pageNum - 1);
}

void Kelda_MainMenu::CheckArrows() {
  if (prevPageBtn) prevPageBtn->interactable = pageNum != 0;
  if (nextPageBtn) nextPageBtn->interactable = pageNum < pageCount() - 1;
}

// levelNo counts from 1 while the stored index counts from 0, so level 3 is stored as 2. The key
// is written before the load starts, because the play scene's UI reads the same key.
void Kelda_MainMenu::OpenSelectedLevel(int levelNo) {
  PlayClip(kClick);
  launch::keys::Kelda2_OpenSelectedLevel.set(levelNo - 1);
  hideScreens();
  if (engine::platform::isMobile()) engine::ads::showInterstitial(1);
  // The loading screen needs a routine, which is started only while this object is active in the
  // scene; otherwise the scene is loaded directly, without that screen.
  if (object().activeInHierarchy())
    startRoutine(loading());
  else
    engine::SceneManager::of(world()).loadScene(launch::scenes::Kelda_GamePlay);
}

engine::Routine Kelda_MainMenu::loading() {
  // OpenSelectedLevel has already hidden the other screens, so this one stands alone while the
  // scene loads.
  showScreen(kLoadingScreen);
  sceneTo = engine::SceneManager::of(world()).loadSceneAsync(launch::scenes::Kelda_GamePlay);
  co_await sceneTo;
}

void Kelda_MainMenu::GoBackToMainMenu() {
  PlayClip(kBackClick);
  ShowMainMenuScreen();
}

// A missing audio source or an index outside the clip list plays nothing, so callers need no check
// of their own.
void Kelda_MainMenu::PlayClip(int Clipno) {
  auto* source = object().get<engine::AudioSource>();
  if (!source || Clipno < 0 || Clipno >= static_cast<int>(_audioClip.size())) return;
  source->playOneShot(_audioClip[static_cast<size_t>(Clipno)]);
}

void Kelda_MainMenu::MoreGames() {
  PlayClip(kClick);
  launch::openLink(world(), moreGamesUrl);
}

void Kelda_MainMenu::RateUs() {
  PlayClip(kClick);
  launch::openLink(world(), rateUsUrl);
}

}  // namespace kelda
