#pragma once
// Vont's menu scene: the main screen with the points total, mode selection,
// level selection (only unlocked levels can be pressed; a level tile's child
// "Lock" shows while it cannot be, its child "Done" once the level is won), the
// loading screen and the store links. Choosing a level stores its index and loads the missions;
// the FREE ROAM card loads free roam, both behind the loading screen.

#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/sound_clip.hpp"
#include "engine/core/async.hpp"
#include "engine/core/component.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/services/ads.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"

namespace vont {

class Vont_MainMenu : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::Button>> levelBtns;  // element i: level index i
  // 0 main screen, 1 level selection, 2 mode selection, 3 loading screen
  std::vector<engine::Ref<engine::SceneObject>> mainMenuScreens;
  std::vector<engine::SoundClipRef> _audioClip;  // 0 click, 1 back
  int unlockedlevels = 0;
  engine::Ref<engine::Text> rewardTxt;
  engine::AsyncHandle sceneTo;
  // Store addresses: the maker's developer page and this app's page.
  std::string moreGamesUrl;
  std::string rateUsUrl;

  void onCreate() override;
  void onFirstFrame() override;

  void CheckLevelUnlocked();
  void ShowReward();
  void EnableModeSelection();
  void EnableLevelSelectionScreen();
  void OpenSelectedLevel(int levelNo);
  // The FREE ROAM card: free roam loads in the background behind the loading screen.
  void OpenFreeRoam();
  void GoBackToMainMenu();
  void DeactiveAllScreens();
  void PlayClip(int Clipno);
  engine::Routine Loading(std::string sceneName);
  void MoreGames();
  void RateUs();

 private:
  void showScreen(size_t index);
  // Level buttons 0..last made interactable, and every tile's marks shown to match.
  void makeInteractable(int last);
  void showLevelMarks();
  void showBanner();
  // Shows the loading screen and loads `scene` in the background, its
  // pictures and meshes going up in slices before it replaces the menu (at
  // once when the menu is not in the scene).
  void loadBehindLoadingScreen(std::string_view scene);
  void menuAdverts();

  engine::ads::BannerView banner_;
};

}  // namespace vont
