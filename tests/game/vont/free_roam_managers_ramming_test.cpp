// The last kill of a car mission made by ramming: a real car on real physics
// runs an enemy soldier over, and the free-roam manager completes the mission.

#include <gtest/gtest.h>

#include "engine/input/virtual_input.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/vont/combat/vont_enemy_fire_grounded.hpp"
#include "game/vont/free_mode_manager.hpp"
#include "game/vont/vont_tank_sound.hpp"
#include "tests/kits/kit_builders.hpp"

namespace vont_test {
namespace {

// Drives a real car into a living enemy, so the last kill comes from a collision and not from a
// direct call. The manager object stays inactive until its one form is listed, and so starts with
// its lists filled. Virtual input is shared by the whole process, so it is cleared before and
// after.
class FreeRoamRamming : public ::testing::Test {
 protected:
  static constexpr float kFrame = 0.02f;

  FreeRoamRamming() {
    engine::VirtualInput::get().clear();
    kit_build::systems(world);
    kit_build::flatGround(world);
    car.object().add<vont::Vont_TankSound>();
    auto& managerObject = world.create("FreeRoam");
    managerObject.setActive(false);
    fm = &managerObject.add<vont::FreeModeManager>();
    fm->players = {&car.object()};
    fm->playerCameras = fm->controlsCanvas = {nullptr};
    managerObject.setActive(true);
  }
  ~FreeRoamRamming() override { engine::VirtualInput::get().clear(); }

  void frames(int n) { world.frames(n, kFrame); }

  engine::World world;
  // Built inside world, so it must be declared after it.
  kits::CarController& car = kit_build::placeCar(world, kit_build::carTree("Car"), engine::vec3(0));
  vont::FreeModeManager* fm = nullptr;
};

TEST_F(FreeRoamRamming, RunningOverTheTenthEnemyCompletesTheCarMission) {
  frames(50);  // the car settles on its wheels
  fm->AcceptMission();
  // Stands in for nine kills: the next one completes the mission.
  fm->enemyCount = 1;
  auto& soldier = world.create("Soldier");
  soldier.tag = "Enemy";
  // The box is 0.2 deep, so its near face is 2.12 ahead of the car's origin.
  soldier.setPosition(car.object().position() + car.object().forward() * 2.22f + engine::vec3(0, 0.5f, 0));
  soldier.add<engine::BoxCollider>().size = engine::vec3(2, 1, 0.2f);
  soldier.add<vont::Vont_EnemyFireGrounded>().enemyHealth = 20;
  frames(1);

  // 40 km/h is about 11.1 m/s, or some 0.67 m in the three frames that follow.
  car.object().get<engine::Rigidbody>()->setVelocity(car.object().forward() * (40 / 3.6f));
  frames(3);
  EXPECT_EQ(fm->totalScore, vont::FreeModeManager::kCarMissionPoints);
  EXPECT_EQ(fm->enemyCount, vont::FreeModeManager::kCarMissionKills);
  EXPECT_FALSE(fm->carMissionAssigned());
}

}  // namespace
}  // namespace vont_test
