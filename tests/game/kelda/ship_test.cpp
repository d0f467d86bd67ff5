// The ship: the level's throttle only gates its motion, it turns only while it
// moves, "Forward" drives it too, and its spray follows the motion.

#include <ostream>

#include "engine/fx/particle_effect.hpp"
#include "game/kelda/vehicles/kelda_ship_movement.hpp"
#include "tests/game/kelda/combat_scene.hpp"

namespace kelda_test {
namespace {

using kelda::Kelda_ShipMovement;

// These tests drive a ship in a small physics scene through the HUD's throttle value and virtual
// keys, then read back its velocity, yaw and spray. The fixture wires the ship's four spray
// effects, all stopped, so an effect found playing was started by the ship's own movement code.
// Each test sets the input, lets frames pass and only then checks, because the ship reacts while
// the scene is stepped.
class ShipTest : public KeldaScene {
 protected:
  ShipTest() {
    manager();
    auto& body = shipObject.add<engine::Rigidbody>();
    body.useGravity = false;
    shipObject.add<engine::BoxCollider>().size = vec3(4, 2, 10);
    ship.speed = 3;
    for (auto* fx : {&ship.waterFXLeft, &ship.waterFXLeft1, &ship.waterFXRight, &ship.waterFXRight1}) {
      auto& effect = world.create("Spray", &shipObject).add<engine::ParticleEffect>();
      effect.playOnAwake = false;
      effect.stop();
      *fx = &effect;
    }
  }
  float forwardSpeed() const { return glm::dot(shipObject.get<engine::Rigidbody>()->velocity(), shipObject.forward()); }
  bool spraying() const {
    return ship.waterFXLeft->isPlaying() && ship.waterFXLeft1->isPlaying() && ship.waterFXRight->isPlaying() &&
           ship.waterFXRight1->isPlaying();
  }

  // Must stay declared before `ship`, whose initializer adds the movement component to this
  // object.
  SceneObject& shipObject = world.create("Ship");
  Kelda_ShipMovement& ship = shipObject.add<Kelda_ShipMovement>();
};

TEST_F(ShipTest, AThrottleOfPoint2AndOf1MoveTheShipAtTheSameRate) {
  float speeds[2] = {};
  const float throttles[2] = {0.2f, 1.0f};
  for (int i = 0; i < 2; ++i) {
    // The second pass starts from rest again; otherwise it would carry over the speed of the first
    // and the two rates could not be compared.
    shipObject.get<engine::Rigidbody>()->setVelocity(vec3(0));
    ui().shipfrwdValue = throttles[i];
    seconds(1);
    speeds[i] = forwardSpeed();
    EXPECT_TRUE(ship.shipMoving);
    EXPECT_TRUE(spraying());
  }
  EXPECT_NEAR(speeds[0], 3, 0.1f);  // speed 3 a second, for 1 s
  EXPECT_NEAR(speeds[0], speeds[1], 1e-3f);
}

struct TurnCase {
  const char* name;
  float throttle;
  const char* held;
  float yawAfterOneSecond;  // rotSpeed 5
};

TEST_F(ShipTest, TheShipTurnsOnlyWhileItMoves) {
  const TurnCase cases[] = {{"left without throttle", 0, "Left", 0},
                            {"left with throttle", 1, "Left", -5},
                            {"right with throttle", 1, "Right", 5},
                            {"forward key, right", 0, "Right", 5}};
  auto& in = engine::VirtualInput::get();
  for (const TurnCase& c : cases) {
    SCOPED_TRACE(c.name);
    shipObject.setEulerAngles(vec3(0));
    shipObject.get<engine::Rigidbody>()->setVelocity(vec3(0));
    ui().shipfrwdValue = c.throttle;
    // The case's name decides whether "Forward" is held, so renaming a case can change what it
    // tests.
    const bool forwardKey = std::string(c.name).starts_with("forward");
    if (forwardKey) in.press("Forward");
    in.press(c.held);
    seconds(1);
    in.release(c.held);
    if (forwardKey) in.release("Forward");
    frames(1);
    float yaw = shipObject.eulerAngles().y;
    // A left turn reads as an angle just under 360: 355 becomes -5, which the table can state as a
    // signed yaw.
    if (yaw > 180) yaw -= 360;
    EXPECT_NEAR(yaw, c.yawAfterOneSecond, 0.15f);
    // One frame without throttle lets the ship come out of its moving state before the next case
    // begins.
    ui().shipfrwdValue = 0;
    frames(1);
  }
}

TEST_F(ShipTest, TheSprayStopsWhenTheThrottleGoesBackToZero) {
  ui().shipfrwdValue = 0.5f;
  seconds(0.2);
  ASSERT_TRUE(spraying());
  ui().shipfrwdValue = 0;
  seconds(0.1);
  EXPECT_FALSE(ship.shipMoving);
  EXPECT_FALSE(ship.waterFXLeft->isPlaying());
  EXPECT_FALSE(ship.waterFXRight1->isPlaying());
  EXPECT_EQ(ship.frwd, 0);
}

}  // namespace
}  // namespace kelda_test
