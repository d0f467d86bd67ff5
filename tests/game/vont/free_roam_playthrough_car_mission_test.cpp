// The car mission, with virtual inputs and taps only: the car drives to the
// car-mission marker nearest the start and accepts the offer; then, while the
// clock runs, it fetches the guns from the nearest gun pickup whenever they are
// off and hunts the nearest traffic car or enemy with them on, firing whenever
// one stands in its line of fire (ramming counts too). The tenth kill before
// the clock completes the mission: +300 and the completed dialog, closed with OK.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/input/virtual_input.hpp"
#include "engine/physics/physics_world.hpp"
#include "game/vont/free_roam/car_damage.hpp"
#include "game/vont/free_roam/collect_pickup.hpp"
#include "game/vont/free_roam/enable_guns.hpp"
#include "kits/weapons/vehicle_gun.hpp"
#include "tests/support/vont/free_roam_playthrough.hpp"

namespace vont_test {
namespace {

constexpr float kChase = 45;      // metres: a traffic car farther off is left alone
constexpr float kLowHealth = 70;  // below this the car fetches health first

struct CarMissionRun {
  bool accepted = false, completedShown = false;
  int scoreAtAccept = 0;

  static vont::FreeModeManager& fm() { return *FreeRoamLevel::freeRoam(); }
  static engine::SceneObject* guns() { return fm().weapons[0].get(); }

  // The nearest of what the car can take down now: soldiers and enemy cars (rammed
  // or shot), and with the guns on the traffic cars too.
  static engine::SceneObject* prey(const FreeRoamLevel& level, bool withGuns) {
    engine::SceneObject* p = level.player();
    std::vector<engine::SceneObject*> all;
    for (auto tag : {"Enemy", "EnemyCar"})
      for (auto* e : fm().world().findAllWithTag(tag))
        if (e->activeInHierarchy()) all.push_back(e);
    if (!p) return nullptr;
    // Traffic drives off: worth the chase only when close.
    if (withGuns)
      for (auto* d : fm().world().findObjectsOfType<vont::CarDamage>())
        if (d->object().activeInHierarchy() && glm::distance(d->object().position(), p->position()) < kChase)
          all.push_back(&d->object());
    return playtest::nearest(all, p->position());
  }

  FreeRoamGoal goal() {
    FreeRoamGoal g;
    g.target = [this](const FreeRoamLevel& level) -> engine::SceneObject* {
      auto& m = fm();
      if (shows(m.missionComplete.get())) completedShown = true;
      if (!m.isMissionAssigned)
        return level.nearest<vont::CollectPickup>([](const vont::CollectPickup& p) { return p.isMissionPickup; });
      if (!accepted) {
        accepted = true;
        scoreAtAccept = m.totalScore;
      }
      // Hurt: a health pickup first, as a player would.
      if (m.playerHealth < kLowHealth)
        if (engine::SceneObject* health = level.nearest<vont::CollectPickup>(
                [](const vont::CollectPickup& p) { return p.isHealthPickup; }))
          return health;
      if (shows(guns())) return prey(level, true);
      // The nearer of a gun pickup and a guns boost.
      engine::SceneObject* gun = level.nearest<vont::CollectPickup>([](const vont::CollectPickup& p) { return p.isGunPickup; });
      engine::SceneObject* boost = level.nearest<vont::EnableGuns>([](const vont::EnableGuns& b) { return !b.isNOS; });
      engine::SceneObject* p = level.player();
      if (boost && (!gun || (p && glm::distance(boost->position(), p->position()) <
                                      glm::distance(gun->position(), p->position()))))
        gun = boost;
      return gun ? gun : prey(level, false);
    };
    g.won = [this](const FreeRoamLevel&) {
      return completedShown && !shows(fm().missionComplete.get()) && !fm().isMissionAssigned;
    };
    g.dialogs = [](const FreeRoamLevel&) {
      return std::vector<engine::SceneObject*>{fm().missionPanel.get(), fm().missionComplete.get()};
    };
    g.done = [](const FreeRoamLevel&) { return fm().currentCount; };
    return g;
  }

  // Fires while a gun's line meets something that takes damage (never a building);
  // with a soldier dead ahead, full throttle: a car at speed knocks him down.
  static bool fire(playtest::Playthrough& p, std::set<std::string>& buttons) {
    auto& level = static_cast<FreeRoamLevel&>(p.level());
    engine::SceneObject* car = level.player();
    engine::SceneObject* target = level.objective();
    if (car && target && target->compareTag("Enemy")) {
      const engine::vec3 to = target->position() - car->position();
      if (glm::length(to) < 30 && std::abs(playtest::turnAngle(car->forward(), to)) < 6) {
        engine::VirtualInput::get().setAxis("Vertical", 1);
        engine::VirtualInput::get().setAxis("Horizontal",
                                            std::clamp(playtest::turnAngle(car->forward(), to) / 10, -1.0f, 1.0f));
        fireAt(p, buttons);
        return true;
      }
    }
    fireAt(p, buttons);
    return false;  // and drive on
  }

  static void fireAt(playtest::Playthrough& p, std::set<std::string>& buttons) {
    if (!shows(guns())) return;
    auto& physics = p.world().system<engine::PhysicsWorld>();
    engine::SceneObject* car = guns()->parent();
    for (auto* gun : guns()->getAllInChildren<kits::VehicleGun>()) {
      engine::SceneObject& muzzle = gun->object();
      for (const engine::RaycastHit& hit : physics.raycastAll(muzzle.position(), muzzle.forward(), gun->range)) {
        if (!hit.collider || hit.collider->isTrigger || hit.object.get() == car) continue;
        engine::SceneObject* struck = hit.object ? hit.object.get() : &hit.collider->object();
        if (struck->get<vont::CarDamage>() || struck->compareTag("Enemy") || struck->compareTag("EnemyCar"))
          buttons.insert("FireBullets");
        break;  // the first solid thing on the line takes the shot
      }
    }
  }
};

TEST(FreeRoamCarMission, TenKillsBeforeTheClockPayThreeHundred) {
  CarMissionRun run;
  PlaythroughOptions options;
  options.limit = 300;
  options.topKmh = 55;  // in a hurry: the clock runs (it finishes with some 80 s to spare)
  options.shoot = false;
  options.pilot = &CarMissionRun::fire;
  FreeRoamPlaythrough play(run.goal(), options);
  ASSERT_TRUE(play.loaded());
  const PlaythroughResult result = play.run();
  auto* fm = play.freeRoam();
  ASSERT_EQ(result.outcome, Outcome::won) << "kills " << fm->currentCount << ", time left " << fm->timeLeft;
  EXPECT_TRUE(run.accepted);
  EXPECT_GE(fm->totalScore - run.scoreAtAccept, vont::FreeModeManager::kCarMissionPoints);
  EXPECT_FALSE(fm->isCarMission);
  EXPECT_FALSE(shows(fm->missionOver.get())) << "the clock ran out first";
  EXPECT_EQ(fm->enemyCount, vont::FreeModeManager::kCarMissionKills);
  EXPECT_TRUE(play.adCalls().empty()) << joined(play.adCalls());
  EXPECT_TRUE(play.analytics().empty()) << joined(play.analytics());
  EXPECT_TRUE(play.errors().empty()) << joined(play.errors());
}

}  // namespace
}  // namespace vont_test
