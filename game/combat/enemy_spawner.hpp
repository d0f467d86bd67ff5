#pragma once
// A free-roam spawner that created an enemy; asked for a replacement when that
// enemy is killed. The pickup spawner behaviour implements it.

namespace combat {

class EnemySpawner {
 public:
  virtual ~EnemySpawner() = default;
  // Schedules a replacement enemy.
  virtual void SpawnEnemy() = 0;
};

}  // namespace combat
