#include "game/vont/vont_ui_manager.hpp"

#include "engine/data/registry.hpp"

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

void Vont_UIManager::onCreate() {}
void Vont_UIManager::onFirstFrame() {}
void Vont_UIManager::DeActiveAllScreens() {}
void Vont_UIManager::SetShootUp() {}
void Vont_UIManager::ShowStory() {}
void Vont_UIManager::showInstructions() {}
void Vont_UIManager::CloseStoryBox() {}
void Vont_UIManager::CloseMissionDialog() {}
engine::Routine Vont_UIManager::Typer(std::string, engine::Ref<engine::Text>) { co_return; }
void Vont_UIManager::PlaySound() {}
void Vont_UIManager::OnPause() {}
void Vont_UIManager::OnResume() {}
void Vont_UIManager::OnRestart() {}
void Vont_UIManager::GotoHome() {}
void Vont_UIManager::NextLevel() {}
engine::Routine Vont_UIManager::Loading(std::string) { co_return; }
void Vont_UIManager::GameOver(bool) {}
void Vont_UIManager::UnlockLevel() {}
void Vont_UIManager::StopAllAudios() {}
void Vont_UIManager::ResumeAllAudios() {}
void Vont_UIManager::StopOtherVehiclesSounds() {}
void Vont_UIManager::MuteActiveVehicleSFX() {}
void Vont_UIManager::UnMuteActiveVehicleSFX() {}
void Vont_UIManager::ActivateShipControls() {}

}  // namespace vont
