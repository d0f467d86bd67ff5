#include "game/vont/vont_main_menu.hpp"

#include "engine/data/registry.hpp"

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
      .method("GoBackToMainMenu", &Vont_MainMenu::GoBackToMainMenu)
      .method("DeactiveAllScreens", &Vont_MainMenu::DeactiveAllScreens)
      .method("PlayClip", &Vont_MainMenu::PlayClip)
      .method("MoreGames", &Vont_MainMenu::MoreGames)
      .method("RateUs", &Vont_MainMenu::RateUs);
}

void Vont_MainMenu::onCreate() {}
void Vont_MainMenu::onFirstFrame() {}
void Vont_MainMenu::CheckLevelUnlocked() {}
void Vont_MainMenu::ShowReward() {}
void Vont_MainMenu::EnableModeSelection() {}
void Vont_MainMenu::EnableLevelSelectionScreen() {}
void Vont_MainMenu::OpenSelectedLevel(int) {}
void Vont_MainMenu::GoBackToMainMenu() {}
void Vont_MainMenu::DeactiveAllScreens() {}
void Vont_MainMenu::PlayClip(int) {}
engine::Routine Vont_MainMenu::Loading(std::string) { co_return; }
void Vont_MainMenu::MoreGames() {}
void Vont_MainMenu::RateUs() {}

}  // namespace vont
