#pragma once
// A free-roam spawner. A pickup spawner lays a copy of its template flat at
// the pickup height on its first frame and keeps at most that one pickup
// lying: when the player drives through its trigger volume it lays a new one
// 10 s later, but only if its last pickup is gone by then (taken, or destroyed
// otherwise), so passing an untaken pickup lays nothing. An enemy spawner
// places its enemy on its first frame and tells the enemy that it made it, so
// that the enemy's death (or its removal by a hazard) asks for a replacement,
// which comes 10 s later.

#include "engine/core/component.hpp"
#include "engine/data/codec.hpp"
#include "game/combat/enemy_spawner.hpp"
#include "game/vont/free_roam/pickup_placement.hpp"

namespace vont {

class SpawnPickup : public engine::Behaviour, public combat::EnemySpawner {
 public:
  static constexpr float kReplaceAfter = 10;

  bool isEnemy = false;
  engine::TemplateRef pickups;
  float placeHeight = kPickupHeight;  // where pickups lie; enemies stand where they are placed

  void onFirstFrame() override;
  void onTriggerEnter(engine::Collider& other) override;

  void SpawnEnemy() override;
  void EnableParticle();
  void EnableEnemy();

  // The pickup this spawner laid last, while it lies.
  engine::SceneObject* laidPickup() const { return laid_.get(); }

 private:
  engine::Ref<engine::SceneObject> laid_;
};

// What a spawner knows of an enemy it may have made: the `spawnPickup` link of
// its grounded shooter, helicopter or enemy vehicle behaviour (the first found),
// and whether that enemy has died already.
struct SpawnedEnemy {
  engine::Ref<engine::Behaviour>* spawnPickup = nullptr;  // null: not an enemy a spawner makes
  bool dead = false;
};
SpawnedEnemy spawnedEnemy(engine::SceneObject& enemy);

}  // namespace vont
