// The rules Orvex's manager sets for a level's content, checked on the generated
// level scene as it loads, before its first frame: the plane and the robots drive
// only the first objective (level 5's robots come from its transformations); every
// vehicle starts with its controls off and its sound muted; vehicles, robots and
// their colliders are tagged "Player"; a plane's leg ends on a pad it can only
// enter on the ground; no objective waits on Orvex_CarDamage, which nothing calls.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "engine/audio/audio_source.hpp"
#include "engine/physics/collider.hpp"
#include "game/launch/catalogue.hpp"
#include "game/orvex/combat/orvex_car_damage.hpp"
#include "game/orvex/orvex_level_stats.hpp"
#include "game/orvex/plane/orvex_plane_controller.hpp"
#include "game/orvex/player/orvex_player_controller.hpp"
#include "kits/car/car_controller.hpp"
#include "tests/support/orvex/orvex_playthrough.hpp"

namespace orvex_test {
namespace {

constexpr float kLandingReach = 3;  // metres above the ground a landing pad may count the plane

bool isPlane(const engine::SceneObject* o) { return o && o->get<orvex::Orvex_PlaneController>(); }
bool isRobot(const engine::SceneObject* o) { return o && o->get<orvex::Orvex_PlayerController>(); }

// Every collider under `o` (itself included) on an object tagged "Player".
void expectCollidersTagged(const engine::SceneObject& o, const std::string& where) {
  for (const auto& c : o.components()) {
    const auto* collider = dynamic_cast<const engine::Collider*>(c.get());
    if (collider && !collider->isTrigger) {
      EXPECT_EQ(o.tag, "Player") << where << ": collider on " << o.name;
    }
  }
  for (const auto& child : o.children()) expectCollidersTagged(*child, where);
}

void expectNoCarDamage(const engine::SceneObject& o, const std::string& where) {
  EXPECT_EQ(o.get<orvex::Orvex_CarDamage>(), nullptr) << where << ": " << o.name;
  for (const auto& child : o.children()) expectNoCarDamage(*child, where);
}

class OrvexLevelRules : public testing::TestWithParam<int> {};

TEST_P(OrvexLevelRules, TheLevelKeepsTheManagersRules) {
  const int level = GetParam();
  playtest::PlaythroughOptions options;
  options.drive = false;
  Playthrough play(options);
  ASSERT_TRUE(play.loaded());
  char path[32];
  std::snprintf(path, sizeof path, "Levels/Level%02d", level);
  engine::SceneObject* root = play.world().find(path);
  ASSERT_NE(root, nullptr);
  const auto* stats = root->get<orvex::Orvex_LevelStats>();
  ASSERT_NE(stats, nullptr);

  for (size_t k = 0; k < stats->objVehicles.size(); ++k) {
    const engine::SceneObject* v = stats->objVehicles[k].get();
    ASSERT_NE(v, nullptr) << "vehicle " << k;
    if (k > 0 && level != 5) {
      EXPECT_FALSE(isPlane(v)) << "objective " << k << ": a plane after the first gets no controls or camera";
      EXPECT_FALSE(isRobot(v)) << "objective " << k << ": a robot after the first gets no controls or camera";
    }
    if (isPlane(v)) {
      // Its leg is the objective's rings and, last, the pad it ends on.
      const engine::SceneObject* objective = stats->objectives[k].get();
      ASSERT_GT(objective->childCount(), 0u);
      const engine::SceneObject* landing = objective->child(objective->childCount() - 1);
      EXPECT_EQ(landing->name, "Landing");
      const engine::SceneObject* spot = landing->find("Spot");
      ASSERT_NE(spot, nullptr);
      const auto* trigger = spot->get<engine::BoxCollider>();
      ASSERT_NE(trigger, nullptr);
      EXPECT_LE(trigger->center.y + trigger->size.y / 2, kLandingReach) << "the plane must be on the ground to count";
    }
  }

  engine::SceneObject* vehicles = root->find("Vehicles");
  ASSERT_NE(vehicles, nullptr);
  for (const auto& v : vehicles->children()) {
    const std::string where = std::string(path) + "/" + v->name;
    if (const auto* car = v->get<kits::CarController>()) {
      EXPECT_FALSE(car->controlEnabled) << where;
    }
    if (v->get<kits::CarController>() || isPlane(v.get())) {
      const auto* sound = v->get<engine::AudioSource>();
      ASSERT_NE(sound, nullptr) << where;
      EXPECT_TRUE(sound->mute) << where;
    }
    if (v->get<kits::CarController>() || isPlane(v.get()) || isRobot(v.get())) {
      EXPECT_EQ(v->tag, "Player") << where;
    }
    expectCollidersTagged(*v, where);
  }
  expectNoCarDamage(*root, path);
}

INSTANTIATE_TEST_SUITE_P(Levels, OrvexLevelRules, testing::Range(1, 13),
                         [](const testing::TestParamInfo<int>& p) { return "Level" + std::to_string(p.param); });

}  // namespace
}  // namespace orvex_test
