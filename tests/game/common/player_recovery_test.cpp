// A stranded player (upside down, under water, out of the world) is set back
// upright where it last stood safely, after a few seconds, losing some health;
// a player that is stranded only briefly is left alone. A plane goes back to
// the start of its take-off run, facing along it, its throttle closed.

#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/math.hpp"
#include "engine/core/world.hpp"
#include "engine/data/registry.hpp"
#include "engine/input/virtual_input.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/common/mission/mission_manager.hpp"
#include "game/common/player_recovery.hpp"
#include "kits/plane/aeroplane_user_control4_axis.hpp"
#include "tests/kits/kit_builders.hpp"
#include "tests/support/case_names.hpp"

namespace player_recovery_test {
namespace {

// A mission with one player and nothing else.
class RecoveryMission : public common::MissionManager {
 public:
  void setControllers() override {}
  void DisablePlayerControls() override {}
  void updateVehicle() override {}
  common::MissionLevelStats* missionStats() const override { return nullptr; }
  common::MissionLevelTimer* missionTimer() const override { return nullptr; }
  common::MissionUI* missionUI() const override { return nullptr; }

 protected:
  void endLevel(bool) override {}
};

ENGINE_REGISTER(RecoveryMission, engine::Behaviour, "Test_RecoveryMission") {}

struct Stranding {
  const char* name;
  engine::vec3 position;
  engine::vec3 euler;
  double seconds;  // how long it stays stranded
  bool recovered;
};

void PrintTo(const Stranding& c, std::ostream* os) {
  *os << "at " << c.position.x << ", " << c.position.y << ", " << c.position.z << " turned " << c.euler.x << ", "
      << c.euler.y << ", " << c.euler.z << " for " << c.seconds << " s: " << (c.recovered ? "recovered" : "left alone");
}

class PlayerRecoveryCase : public ::testing::TestWithParam<Stranding> {
 protected:
  static constexpr float kDt = 0.02f;
  engine::World world;
};

TEST_P(PlayerRecoveryCase, AStrandedPlayerIsSetBackWhereItLastStood) {
  const Stranding& c = GetParam();
  auto& managerObject = world.create("Manager");
  auto& mission = managerObject.add<RecoveryMission>();
  auto& recovery = managerObject.add<common::PlayerRecovery>();
  auto& car = world.create("Car");
  car.add<engine::Rigidbody>().isKinematic = true;  // held where the case puts it
  car.setPosition({10, 0, 20});
  car.setRotation(engine::fromEuler({0, 90, 0}));
  mission.activePlayer = &car;
  mission.playerHealth = 100;
  world.advance(4, kDt);  // safe poses kept

  car.setPositionAndRotation(c.position, engine::fromEuler(c.euler));
  world.advance(c.seconds, kDt);

  const engine::vec3 at = car.position();
  if (c.recovered) {
    EXPECT_NEAR(at.x, 10, 0.01);
    EXPECT_NEAR(at.z, 20, 0.01);
    EXPECT_GT(car.up().y, 0.99f);
    EXPECT_NEAR(car.eulerAngles().y, 90, 0.5);
    EXPECT_FLOAT_EQ(mission.playerHealth, 100 - recovery.healthCost);
  } else {
    EXPECT_NEAR(at.x, c.position.x, 0.01);
    EXPECT_NEAR(at.y, c.position.y, 0.01);
    EXPECT_FLOAT_EQ(mission.playerHealth, 100);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Strandings, PlayerRecoveryCase,
    ::testing::Values(Stranding{"UpsideDown", {12, 0.5f, 20}, {0, 90, 180}, 3.5, true},
                      Stranding{"OnItsSide", {12, 0.5f, 20}, {0, 90, 85}, 3.5, true},
                      Stranding{"UnderWater", {10, -9, 40}, {0, 0, 0}, 3.5, true},
                      Stranding{"OutOfTheWorld", {10, -200, 20}, {0, 0, 0}, 3.5, true},
                      Stranding{"TiltedButUpright", {12, 0.5f, 20}, {0, 90, 40}, 6, false},
                      Stranding{"UpsideDownBriefly", {12, 0.5f, 20}, {0, 90, 180}, 2, false}),
    testing_support::ByName());

// A plane that opened its throttle on the runway and got stranded with the throttle
// still open (as a player holding Shift leaves it): in the sea off the airfield's edge,
// facing out to sea, or run into a wall, where it stands on its wheels.
struct PlaneStranding {
  const char* name;
  bool intoTheSea;  // else into a wall across the runway
};

class PlaneRecovery : public ::testing::TestWithParam<PlaneStranding> {};

TEST_P(PlaneRecovery, IsPutBackOnItsRunwayFacingAlongItWithTheThrottleClosed) {
  constexpr float kDt = 1.0f / 60;
  engine::World world;
  kit_build::systems(world);
  kit_build::flatGround(world, 400);  // the airfield; the sea is all round it
  auto& managerObject = world.create("Manager");
  auto& mission = managerObject.add<RecoveryMission>();
  auto& recovery = managerObject.add<common::PlayerRecovery>();
  kits::AeroplaneController& plane = kit_build::placePlane(world, engine::vec3(0, 0, -150));
  plane.object().add<kits::AeroplaneUserControl4Axis>();
  if (!GetParam().intoTheSea) {
    auto& wall = world.create("Wall");
    wall.setPosition({0, 3, -125});
    wall.add<engine::BoxCollider>().size = engine::vec3(40, 6, 2);
  }
  mission.activePlayer = &plane.object();
  mission.playerHealth = 100;
  auto& in = engine::VirtualInput::get();
  in.clear();
  world.advance(2, kDt);
  const engine::vec3 start = plane.object().position();
  ASSERT_TRUE(plane.grounded());

  in.setAxis("Throttle", 1);
  world.advance(3, kDt);
  ASSERT_GT(plane.throttle, 0.9f);
  ASSERT_GT(plane.object().position().z, start.z + 5) << "rolling down the runway";
  in.setAxis("Throttle", 0);  // the lever stays open
  if (GetParam().intoTheSea) plane.object().setPositionAndRotation({230, -4, 20}, engine::fromEuler({0, 90, 0}));
  world.advance(recovery.strandedSeconds + 1.5, kDt);

  const engine::vec3 at = plane.object().position();
  EXPECT_NEAR(at.x, start.x, 0.5);
  EXPECT_NEAR(at.z, start.z, 0.5);
  EXPECT_GT(plane.object().forward().z, 0.999f) << "facing along the runway";
  EXPECT_FLOAT_EQ(plane.throttleInput(), 0) << "throttle closed";
  EXPECT_FLOAT_EQ(mission.playerHealth, 100 - recovery.healthCost);
  world.advance(5, kDt);
  EXPECT_TRUE(plane.grounded());
  EXPECT_LT(plane.throttle, 0.05f);
  EXPECT_LT(plane.forwardSpeed(), 0.5f) << "stands on its brakes";
  EXPECT_NEAR(plane.object().position().z, start.z, 1);
  EXPECT_FLOAT_EQ(mission.playerHealth, 100 - recovery.healthCost) << "put back once";
  in.clear();
}

INSTANTIATE_TEST_SUITE_P(Strandings, PlaneRecovery,
                         ::testing::Values(PlaneStranding{"InTheSea", true}, PlaneStranding{"AgainstAWall", false}),
                         testing_support::ByName());

}  // namespace
}  // namespace player_recovery_test
