// Free-roam pickups, hazards, shots and damageable cars in a scene with both
// managers and real physics: each reaches the one run (its health, score and
// end) whichever manager it calls; the Vont manager's boost pickups.

#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/vont/free_roam/car_damage.hpp"
#include "game/vont/free_roam/destroy_enemy_and_player.hpp"
#include "game/vont/free_roam/enable_guns.hpp"
#include "game/vont/free_roam/enemy_bullet_mover.hpp"
#include "tests/game/vont/free_roam_managers_fixture.hpp"
#include "tests/support/trigger_zone.hpp"

namespace vont_test {
namespace {

// The forms of FreeRoamFixture as kinematic bodies that drive into volumes
// placed at kThere; the car is the player's body ("Player").
class FreeRoamBodies : public FreeRoamFixture {
 protected:
  static constexpr engine::vec3 kThere{0, 0, 50};
  engine::PhysicsWorld& physics = world.system<engine::PhysicsWorld>();

  FreeRoamBodies() {
    car->tag = "Player";
    for (engine::SceneObject* form : {robot, car}) {
      form->add<engine::BoxCollider>().size = engine::vec3(1);
      // A form may already carry a body, so one is added only where it is missing. Being kinematic
      // and free of gravity, the form stays wherever a test puts it.
      auto* body = form->get<engine::Rigidbody>();
      if (!body) body = &form->add<engine::Rigidbody>();
      body->isKinematic = true;
      body->useGravity = false;
    }
  }

  // Places the form straight inside the volume and steps once so that physics can report the
  // overlap. The form stays there afterwards, so later steps also cover what happens while it
  // remains inside.
  void enter(engine::SceneObject& form) {
    form.setPosition(kThere);
    step(0.02);
  }
};

class OneRunDamage : public FreeRoamBodies {
 protected:
  OneRunDamage() {
    begin();
    fm->TransformCurrentPlayer(1);
  }
};

TEST_F(OneRunDamage, AnEnemyBulletHurtsTheOneHealth) {
  engine::SceneObject& b = world.create("Bullet");
  // The bullet starts 10 units short of the car along z, and its mover has to carry it there
  // within the one-second step. The lifetime of 3 outlasts that step.
  b.setPosition(kThere + engine::vec3(0, 0, -10));
  b.add<engine::Rigidbody>().useGravity = false;
  auto& sphere = b.add<engine::SphereCollider>();
  sphere.radius = 0.2f;
  sphere.isTrigger = true;
  auto& mover = b.add<vont::EnemyBulletMover>();
  mover.Lifetime = 3;
  car->setPosition(kThere);
  step(1);
  EXPECT_FLOAT_EQ(fm->playerHealth, 90);
  // Both managers must show the same single loss; a hit subtracted twice would leave less than 90.
  EXPECT_FLOAT_EQ(manager->playerHealth, 90);
}

TEST_F(OneRunDamage, DrivingIntoAHazardEndsTheRunOnce) {
  testing_support::triggerZone(world, "Water", kThere, engine::vec3(6)).add<vont::DestroyEnemyAndPlayer>();
  enter(*car);
  step(0.5);
  EXPECT_TRUE(fm->gameOver);
  // The car is still in the volume during this wait, which gives the dialog time to appear and a
  // second end time to be counted if there were one.
  step(2.5);
  EXPECT_TRUE(freeUi->LoseDialouge->activeSelf());
  EXPECT_EQ(analyticsCount("Free Mode 0 End"), 1);
}

// On a collision the hazard updates the health once more: still one end.
TEST_F(OneRunDamage, CrashingIntoASolidHazardEndsTheRunOnce) {
  auto& rock = world.create("Rock");
  rock.setPosition(kThere);
  rock.add<engine::BoxCollider>().size = engine::vec3(4);
  rock.add<vont::DestroyEnemyAndPlayer>();
  auto* body = car->get<engine::Rigidbody>();
  // The rock has no body of its own, and a kinematic car would not collide with it, so the car
  // becomes dynamic for this test. Gravity stays off, and it flies straight along z.
  body->isKinematic = false;
  // From 6 units away, less 2 for half the rock and 0.5 for half the car's added box, 3.5 units
  // remain. At 20 units per second they meet after about 0.18 s, well within the first step.
  car->setPosition(kThere + engine::vec3(0, 0, -6));
  body->setVelocity(engine::vec3(0, 0, 20));
  step(1);
  EXPECT_TRUE(fm->gameOver);
  step(2);
  EXPECT_TRUE(freeUi->LoseDialouge->activeSelf());
  EXPECT_EQ(analyticsCount("Free Mode 0 End"), 1);
}

TEST_F(OneRunDamage, TheTenthKillOfACarMissionByADamageableCarCompletesIt) {
  engine::SceneObject& traffic = world.create("Traffic");
  traffic.tag = "TrafficCar";
  auto& damage = traffic.add<vont::CarDamage>();
  damage.car = &traffic;
  fm->AcceptMission();
  // The counters are set after AcceptMission so that accepting cannot overwrite them. With nine
  // kills already counted, the 40 damage below makes the tenth.
  fm->enemyCount = 1;
  fm->currentCount = 9;
  damage.ReduceEnemyHealth(40);
  EXPECT_EQ(fm->totalScore, 300);
  EXPECT_EQ(fm->enemyCount, 10);
  EXPECT_TRUE(fm->missionComplete->activeSelf());
}

class BoostPickupTest : public FreeRoamBodies {
 protected:
  engine::SceneObject& pickupObject = testing_support::triggerZone(world, "Boost", kThere, engine::vec3(2));
  vont::EnableGuns& pickup = pickupObject.add<vont::EnableGuns>();
  engine::SceneObject& gun = hidden("Gun");
  engine::SceneObject& nosButton = hidden("NOSBtn");

  BoostPickupTest() {
    // The guns and the button are given to the Vont manager and start hidden, so an active one
    // shows that the pickup reached that manager. They are wired before the scene begins.
    manager->Guns = {&gun};
    manager->NOSBtn = &nosButton;
    begin();
  }
};

TEST_F(BoostPickupTest, ANitrousPickupGivesACarTheButtonAndIsGoneHalfASecondLater) {
  pickup.isNOS = true;
  fm->TransformCurrentPlayer(1);
  // This reference turns false once the object is destroyed. After that pickupObject must not be
  // touched, so the last checks read only this.
  engine::Ref<engine::SceneObject> alive(&pickupObject);
  enter(*car);
  EXPECT_TRUE(nosButton.activeSelf());
  EXPECT_FALSE(gun.activeSelf());
  // The collider goes off at once although the object lives on for half a second, so the same
  // pickup cannot be entered again meanwhile.
  EXPECT_FALSE(pickupObject.get<engine::BoxCollider>()->enabled());
  // Counting the 0.02 s in enter(), this is 0.42 s after the touch and the next step ends at 0.62
  // s, on either side of the half second.
  step(0.4);
  EXPECT_TRUE(alive);
  step(0.2);
  EXPECT_FALSE(alive);
}

TEST_F(BoostPickupTest, TheWalkingRobotTakesGunsFromANitrousPickup) {
  pickup.isNOS = true;
  // The player is not changed into the car here, so the form decides the reward: the same nitrous
  // setting gives the robot guns and leaves the button hidden.
  robot->setActive(true);
  enter(*robot);
  EXPECT_TRUE(gun.activeSelf());
  EXPECT_FALSE(nosButton.activeSelf());
}

TEST_F(BoostPickupTest, AGunPickupGivesTheGunsToAnyForm) {
  fm->TransformCurrentPlayer(1);
  enter(*car);
  EXPECT_TRUE(gun.activeSelf());
}

}  // namespace
}  // namespace vont_test
