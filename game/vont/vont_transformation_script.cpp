#include "game/vont/vont_transformation_script.hpp"

#include "engine/data/registry.hpp"
#include "engine/audio/audio_source.hpp"
#include "game/common/mission/player_forms.hpp"
#include "game/vont/vont_player_controller.hpp"
#include "game/vont/vont_game_manager.hpp"

namespace vont {

ENGINE_REGISTER(Vont_TransformationScript, engine::Behaviour, "Vont_TransformationScript") {
  type.method("PlaySound", &Vont_TransformationScript::PlaySound)
      .method("StopCarTransformation", &Vont_TransformationScript::StopCarTransformation)
      .method("StopBikeTransformation", &Vont_TransformationScript::StopBikeTransformation)
      .method("Call", &Vont_TransformationScript::Call);
}

void Vont_TransformationScript::onFirstFrame() { invoke("PlaySound", 1.9f); }

void Vont_TransformationScript::PlaySound() { common::enableIf(object().get<engine::AudioSource>(), true); }

float Vont_TransformationScript::handOverDelay() {
  Vont_GameManager* manager = Vont_GameManager::instance;
  const bool leavingRobot = manager && manager->activePlayer && manager->activePlayer->get<Vont_PlayerController>();
  return leavingRobot ? kToVehicleDelay : kToRobotDelay;
}

void Vont_TransformationScript::StopCarTransformation() { invoke("Call", handOverDelay()); }

void Vont_TransformationScript::StopBikeTransformation() { invoke("Call", handOverDelay()); }

void Vont_TransformationScript::Call() {
  if (Vont_GameManager* manager = Vont_GameManager::instance) manager->StopTransformation();
}

}  // namespace vont
