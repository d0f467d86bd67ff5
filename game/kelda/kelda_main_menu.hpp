#pragma once
// Kelda's menu scene: the points, the main screen with the looping robot show
// and the banner, the level selection on pages of level buttons (each unlocked
// level interactable, with up to three stars for how fast it was won), the
// loading screen and the store links. Choosing a level stores its index and
// loads "Kelda_GamePlay". The menu opens on the level selection.

#include <string>
#include <vector>

#include "engine/audio/sound_clip.hpp"
#include "engine/core/async.hpp"
#include "engine/core/component.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"

namespace kelda {

class Kelda_MainMenu : public engine::Behaviour {
 public:
  // 0 main screen, 1 level selection, 2 loading
  std::vector<engine::Ref<engine::SceneObject>> mainMenuScreens;
  engine::Ref<engine::SceneObject> levelPages;  // its children are the level pages
  // One per level, in level order; the first children of each are its stars.
  std::vector<engine::Ref<engine::SceneObject>> levelBtns;
  engine::Ref<engine::Button> prevPageBtn, nextPageBtn;
  int pageNum = -1;  // 0 from the first frame
  int unlockedlevels = 0;
  int starsNum = 0;
  engine::Ref<engine::Text> rewardTxt;
  engine::Ref<engine::SceneObject> roboTransformations;  // carries the show
  std::vector<engine::SoundClipRef> _audioClip;  // 0 click, 1 back
  engine::AsyncHandle sceneTo;
  // Store addresses: the maker's developer page and this app's page.
  std::string moreGamesUrl;
  std::string rateUsUrl;

  void onCreate() override;
  void onFirstFrame() override;

  void ShowMainMenuScreen();
  void ShowReward();
  void EnableLevelSelectionScreen();
  void NextPage();
  void PrevPage();
  void CheckArrows();
  void OpenSelectedLevel(int levelNo);
  void GoBackToMainMenu();
  void PlayClip(int Clipno);
  void MoreGames();
  void RateUs();

 private:
  void hideScreens();
  void showScreen(size_t index);
  // Shows page pageNum alone, kept within the pages present.
  void showPage(int page);
  int pageCount() const;
  engine::Routine loading();
};

}  // namespace kelda
