#pragma once
// What enemies and shots need from the mission of the running scene, reached
// through the mission core (common::MissionManager::current()): whom to aim at,
// hurting the player, a kill reported as a sub-objective, and a shootable
// objective completed. Each does nothing when the scene has no mission manager.

#include <optional>

#include "engine/core/scene_object.hpp"

namespace combat {

struct Aim {
  engine::SceneObject* player = nullptr;
  bool gameOver = false;
};

// The mission's active player and its game-over flag; empty without a mission.
Aim missionAim();
// The mission's player takes `damage`, and the HUD shows where it came from
// (kits/weapons/damage_direction.hpp): from `source` when the shooter is known.
void hurtMissionPlayer(float damage, std::optional<engine::vec3> source = {});
// An enemy of the active objective died: the mission's sub-objective report.
void reportMissionKill();
// Raises the advance latch, advances the objective chain and removes the target;
// a target counts once.
void completeShootTarget(engine::SceneObject& target);

}  // namespace combat
