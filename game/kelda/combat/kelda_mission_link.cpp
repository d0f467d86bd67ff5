#include "game/kelda/combat/kelda_mission_link.hpp"

#include "engine/core/type_registry.hpp"
#include "game/common/mission/mission_manager.hpp"

namespace kelda {

namespace {

const engine::json* field(std::string_view name, engine::json& out) {
  common::MissionManager* mission = common::MissionManager::current();
  const engine::TypeInfo* info = mission ? mission->typeInfo() : nullptr;
  const engine::FieldInfo* f = info ? info->findField(name) : nullptr;
  if (!f) return nullptr;
  out = f->write(*mission);
  return &out;
}

}  // namespace

bool robotsPaused() {
  engine::json v;
  return field("gamePaused", v) && v.is_boolean() && v.get<bool>();
}

engine::SceneObject* enemyPatrolPoints() { return nullptr; }

float shipThrottle() { return 0; }

void hideTransformButtons() {}

bool finishTransformation() {
  common::MissionManager* mission = common::MissionManager::current();
  const engine::TypeInfo* info = mission ? mission->typeInfo() : nullptr;
  const engine::MethodInfo* stop = info ? info->findMethod("StopTransformation") : nullptr;
  if (!stop) return false;
  stop->call(*mission, nullptr);
  return true;
}

}  // namespace kelda
