#pragma once
// A world with real physics for the enemies and shots: templates built in code,
// a player form, a Vont manager that only answers calls (its own first frame
// does not run), and stand-ins for the free-roam manager and spawner.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/world.hpp"
#include "engine/data/codec.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/combat/enemy_spawner.hpp"
#include "game/combat/free_roam_link.hpp"
#include "game/vont/vont_game_manager.hpp"

namespace combat_test {

using engine::vec3;

// The free-roam manager's share, as the kill bookkeeping and the enemies see it.
class FreeRoamStandIn : public engine::Behaviour, public combat::FreeRoamLink {
 public:
  engine::Ref<engine::SceneObject> player;
  bool isCarMission = false, isMissionAssigned = false;
  int enemyCount = 10, currentCount = 0;
  int shownCount = -1, missionsCompleted = 0, points = 0;
  float damageTaken = 0;

  engine::SceneObject* freeRoamPlayer() override { return player.get(); }
  void ReducePlayerHealth(float damage) override { damageTaken += damage; }
  bool carMissionAssigned() const override { return isCarMission && isMissionAssigned; }
  int& carMissionEnemyCount() override { return enemyCount; }
  int& carMissionCurrentCount() override { return currentCount; }
  void showCarMissionCount() override { shownCount = currentCount; }
  void MissionComplete() override {
    ++missionsCompleted;
    isMissionAssigned = false;
  }
  void ScoreText(int p) override { points += p; }
};

class SpawnerStandIn : public engine::Behaviour, public combat::EnemySpawner {
 public:
  int spawned = 0;
  void SpawnEnemy() override { ++spawned; }
};

class CombatTest : public ::testing::Test {
 protected:
  static constexpr float kDt = 0.02f;

  engine::World world;
  engine::PhysicsWorld& physics = world.system<engine::PhysicsWorld>();

  // A template whose root is named `name`, filled by `build`.
  static engine::TemplateRef makeTemplate(const std::string& name,
                                          const std::function<void(engine::SceneObject&)>& build = {}) {
    auto root = std::make_unique<engine::SceneObject>(name);
    if (build) build(*root);
    return engine::TemplateRef{std::make_shared<engine::Prototype>(engine::Prototype{name, std::move(root)})};
  }

  // Scene roots named `name` (placed copies keep their template's name).
  std::vector<engine::SceneObject*> named(const std::string& name) const {
    std::vector<engine::SceneObject*> out;
    for (auto& r : world.roots())
      if (r->name == name) out.push_back(r.get());
    return out;
  }

  // A player form: a static box collider with the player's tag.
  engine::SceneObject& playerAt(vec3 at, const std::string& tag = "CharPlayer") {
    engine::SceneObject& p = world.create("Player");
    p.tag = tag;
    p.setPosition(at);
    p.add<engine::BoxCollider>().size = vec3(1, 2, 1);
    return p;
  }

  // A shot's body 5 m in front of the origin: a weightless sphere of 0.2 m with
  // continuous collision, so a fast shot cannot pass through a thin target.
  engine::SceneObject& shot(const std::string& name) {
    engine::SceneObject& s = world.create(name);
    s.setPosition({0, 0, -5});
    auto& body = s.add<engine::Rigidbody>();
    body.useGravity = false;
    body.continuousCollision = true;
    s.add<engine::SphereCollider>().radius = 0.2f;
    return s;
  }

  // A Vont manager that answers calls; its mission first frame never runs.
  vont::Vont_GameManager& manager() {
    if (!manager_) {
      engine::SceneObject& o = world.create("Manager");
      o.setActive(false);
      manager_ = &o.add<vont::Vont_GameManager>();
      manager_->setEnabled(false);
      o.setActive(true);
    }
    return *manager_;
  }

  FreeRoamStandIn& freeRoam() {
    if (!freeRoam_) freeRoam_ = &world.create("FreeRoam").add<FreeRoamStandIn>();
    return *freeRoam_;
  }

  void seconds(double s) { world.advance(s, kDt); }

 private:
  vont::Vont_GameManager* manager_ = nullptr;
  FreeRoamStandIn* freeRoam_ = nullptr;
};

}  // namespace combat_test
