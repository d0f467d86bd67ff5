/*
 * Times the transformation figure's sound and its hand-over to the game manager. The shared base
 * asks for a delay and calls handOver; the delay depends on which form the manager still holds as
 * active player.
 */
#include "game/vont/vont_transformation_script.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/data/registry.hpp"
#include "game/common/member_of.hpp"
#include "game/common/mission/player_forms.hpp"
#include "game/vont/vont_game_manager.hpp"
#include "game/vont/vont_player_controller.hpp"

namespace vont {

// PlaySound is started by this registered name in onFirstFrame, so the two strings must stay the
// same.
ENGINE_REGISTER(Vont_TransformationScript, engine::Behaviour, "Vont_TransformationScript") {
  using S = Vont_TransformationScript;
  using common::memberOf;
  using T = common::TransformationScript;
  type.method("PlaySound", &S::PlaySound)
      .method("StopCarTransformation", memberOf<S>(&T::StopCarTransformation))
      .method("StopBikeTransformation", memberOf<S>(&T::StopBikeTransformation))
      .method("Call", memberOf<S>(&T::Call));
}

void Vont_TransformationScript::onFirstFrame() { invoke("PlaySound", 1.9f); }

void Vont_TransformationScript::PlaySound() { common::enableIf(object().get<engine::AudioSource>(), true); }

// Both the car and the bike delay come from here, so the active player decides, not the clip. An
// active player with the robot controller gives 0.5 s; another form, no player or no manager gives
// 5 s.
float Vont_TransformationScript::handOverDelay() {
  Vont_GameManager* manager = Vont_GameManager::instance;
  const bool leavingRobot = manager && manager->activePlayer && manager->activePlayer->get<Vont_PlayerController>();
  return leavingRobot ? kToVehicleDelay : kToRobotDelay;
}

// False tells the base that there was no manager to hand over to.
bool Vont_TransformationScript::handOver() {
  Vont_GameManager* manager = Vont_GameManager::instance;
  if (!manager) return false;
  manager->StopTransformation();
  return true;
}

}  // namespace vont
