// The pointer of Vont's HUD toward whoever hurt the player: it shows at the
// screen's edge on the shooter's side as the camera sees it, follows the camera
// while it shows, and goes after a second; an unknown shooter flashes the
// border only. Damage reaches it the way enemy shots deliver it: through the
// mission's player health, from where the shot was launched.

#include <cmath>

#include <gtest/gtest.h>

#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/ui/ui_rect.hpp"
#include "game/vont/combat/vont_aim.hpp"
#include "game/vont/combat/vont_enemy_missile_mover.hpp"
#include "tests/game/vont/combat_feedback_hud.hpp"
#include "tests/game/vont/vont_mission_scene.hpp"

namespace vont_test {
namespace {

using engine::vec3;

class DamagePointer : public VontMissionScene {
 protected:
  CombatFeedbackCanvas hud{world};
  kits::DamageDirection& indicator = *hud.indicator;
  engine::SceneObject& robot = solid(Kind::robot, "Robot", vec3(0), "CharPlayer");

  DamagePointer() {
    level(1, {&robot});
    start(0);
    seconds(0.6);
  }
  engine::vec2 anchor() { return hud.pointer().get<engine::UiRect>()->anchorMin; }
};

struct Case {
  const char* name;
  float cameraYaw;  // degrees, clockwise seen from above
  vec3 shooter;
  float bearing;    // degrees, clockwise from ahead
  int side;         // -1 left, 1 right, 0 centred (x)
  int height;       // -1 top, 1 bottom, 0 centred (y)
};

int sign(float v) { return std::abs(v) < 0.01f ? 0 : (v < 0 ? -1 : 1); }

TEST_F(DamagePointer, PointsTowardTheShooterAsTheCameraSeesIt) {
  const Case cases[] = {
      {"from the left", 0, vec3(-20, 0, 0), -90, -1, 0},
      {"from the right", 0, vec3(20, 3, 0), 90, 1, 0},
      {"from ahead", 0, vec3(0, 0, 30), 0, 0, -1},
      {"from behind", 0, vec3(0, -2, -30), 180, 0, 1},
      {"ahead and left", 0, vec3(-10, 0, 10), -45, -1, -1},
      {"the camera turned toward the shooter", 90, vec3(20, 0, 0), 0, 0, -1},
      {"the camera turned away", 90, vec3(-20, 0, 0), 180, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    hud.camera.setRotation(engine::fromEuler(vec3(0, c.cameraYaw, 0)));
    vont::hurtVontPlayer(world, 1, c.shooter);
    EXPECT_TRUE(hud.pointer().activeSelf());
    EXPECT_TRUE(hud.flash().activeSelf());
    EXPECT_NEAR(std::remainder(indicator.bearing() - c.bearing, 360.0f), 0, 0.01f);
    const engine::vec2 at = anchor();
    EXPECT_EQ(sign(at.x - 0.5f), c.side);
    EXPECT_EQ(sign(at.y - 0.5f), c.height);
    // On the ellipse near the screen's edge.
    EXPECT_NEAR(std::hypot((at.x - 0.5f) / 0.5f, (at.y - 0.5f) / 0.5f), indicator.edge, 1e-3f);
  }
}

TEST_F(DamagePointer, FollowsTheCameraThenFadesAndGoesAfterASecond) {
  vont::hurtVontPlayer(world, 1, vec3(-20, 0, 0));
  const float full = hud.alpha(hud.pointer());
  EXPECT_LT(anchor().x, 0.5f);
  hud.camera.setRotation(engine::fromEuler(vec3(0, -90, 0)));  // the player turns to face the shooter
  seconds(0.4);
  EXPECT_NEAR(anchor().x, 0.5f, 1e-3f);
  EXPECT_LT(anchor().y, 0.5f);
  EXPECT_EQ(hud.alpha(hud.pointer()), full);
  seconds(0.4);
  EXPECT_LT(hud.alpha(hud.pointer()), full);
  seconds(0.22);
  EXPECT_FALSE(hud.pointer().activeSelf());
  EXPECT_FALSE(hud.flash().activeSelf());
  // A later hit shows it at full strength again.
  vont::hurtVontPlayer(world, 1, vec3(20, 0, 0));
  EXPECT_EQ(hud.alpha(hud.pointer()), full);
}

TEST_F(DamagePointer, AnUnknownShooterFlashesTheBorderOnly) {
  const float health = manager->playerHealth;
  vont::hurtVontPlayer(world, 5);
  EXPECT_EQ(manager->playerHealth, health - 5);
  EXPECT_TRUE(hud.flash().activeSelf());
  EXPECT_FALSE(hud.pointer().activeSelf());
  EXPECT_FALSE(indicator.pointing());
}

TEST_F(DamagePointer, AnEnemyRocketFromTheLeftPointsLeft) {
  const float health = manager->playerHealth;
  engine::SceneObject& rocket = world.create("Rocket");
  rocket.setPosition(vec3(-10, 0, 0));
  rocket.setRotation(engine::fromEuler(vec3(0, 90, 0)));  // flying along +x, at the robot
  rocket.add<engine::SphereCollider>().radius = 0.2f;
  rocket.add<engine::Rigidbody>().useGravity = false;
  auto& mover = rocket.add<vont::Vont_EnemyMissileMover>();
  mover.Lifetime = 5;
  mover.Speed = 30;
  mover.damage = 12;
  for (int frame = 0; frame < 100 && !indicator.showing(); ++frame) frames(1);
  EXPECT_EQ(manager->playerHealth, health - 12);
  ASSERT_TRUE(indicator.pointing());
  EXPECT_NEAR(indicator.bearing(), -90, 0.5f);
  EXPECT_LT(anchor().x, 0.5f);
}

}  // namespace
}  // namespace vont_test
