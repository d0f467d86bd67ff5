/*
 * Supplies the delays and the scene test that the base class uses to hand over after a
 * transformation clip; the bike delay depends on which form the player has when it is asked for.
 */
#include "game/kelda/player/kelda_transformation_script.hpp"

#include "engine/data/registry.hpp"
#include "engine/data/scene_manager.hpp"
#include "game/combat/mission_link.hpp"
#include "game/common/member_of.hpp"
#include "game/kelda/combat/kelda_mission_link.hpp"
#include "game/kelda/player/kelda_player_controller.hpp"
#include "game/launch/catalogue.hpp"

namespace kelda {

ENGINE_REGISTER(Kelda_TransformationScript, engine::Behaviour, "Kelda_TransformationScript") {
  using S = Kelda_TransformationScript;
  using T = common::TransformationScript;
  using common::memberOf;
  type.method("StopCarTransformation", memberOf<S>(&T::StopCarTransformation))
      .method("StopBikeTransformation", memberOf<S>(&T::StopBikeTransformation))
      .method("Call", memberOf<S>(&T::Call));
}

// The current player object tells the direction: one with a Kelda_PlayerController is the robot,
// so the delay is 0.5 s; another object, or no player at all, gives 4 s.
float Kelda_TransformationScript::bikeHandOverDelay() const {
  const engine::SceneObject* player = combat::missionAim().player;
  return player && player->get<Kelda_PlayerController>() ? kToVehicleDelay : kToRobotDelay;
}

bool Kelda_TransformationScript::handOver() {
  if (engine::SceneManager::of(world()).activeSceneName() != launch::scenes::Kelda_GamePlay) return false;
  return finishTransformation();
}

}  // namespace kelda
