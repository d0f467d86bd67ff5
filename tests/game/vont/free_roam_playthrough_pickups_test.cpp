// Free roam's pickups, each kind once, with virtual inputs only. The car takes
// the vehicle gun nearest the start (its guns show for 15 s), then the nearest
// health (+100 with its notice), score (+20) and stunt (+50, and it stays)
// pickups in whichever order is shortest, then a guns boost (guns for 20 s) and
// a nitrous boost (the NOS button for 20 s). Holding nitrous makes the car
// faster, widens the view and lights the flames; letting go ends it. Each
// spawner's pickup is laid again 10 s after the car took it.

#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "engine/input/virtual_input.hpp"
#include "engine/physics/collider.hpp"
#include "game/vont/free_roam/collect_pickup.hpp"
#include "game/vont/free_roam/enable_guns.hpp"
#include "game/vont/free_roam/spawn_pickup.hpp"
#include "game/vont/vont_game_manager.hpp"
#include "kits/car/car_camera.hpp"
#include "kits/car/car_controller.hpp"
#include "kits/car/car_exhaust.hpp"
#include "tests/support/vont/free_roam_playthrough.hpp"

namespace vont_test {
namespace {

enum class Kind { vehicleGun, health, score, stunt, gunsBoost, nitrous, done };
constexpr double kRenewTime = 10;

bool isKind(const engine::SceneObject& o, Kind k) {
  if (auto* p = o.get<vont::CollectPickup>()) {
    if (p->isMissionCoin || p->isMissionPickup || p->isCoinPickup) return false;
    switch (k) {
      case Kind::vehicleGun: return p->isGunPickup;
      case Kind::health: return p->isHealthPickup;
      case Kind::score: return p->isAmmoPickup && !p->isStuntPickup;
      case Kind::stunt: return p->isAmmoPickup && p->isStuntPickup;
      default: return false;
    }
  }
  if (auto* b = o.get<vont::EnableGuns>()) return k == (b->isNOS ? Kind::nitrous : Kind::gunsBoost);
  return false;
}

// What the run has seen: when each kind was taken, where, and what it did.
struct Seen {
  std::map<Kind, double> takenAt;
  std::map<Kind, engine::vec3> spot;
  double firstGunsOffAt = -1, gunsOffAt = -1, nosOffAt = -1;
  // Every pickup that switched the guns on, also one the car drove over on its way
  // elsewhere: each restarts the guns' time.
  std::vector<std::pair<double, Kind>> gunsGiven;
  bool nitrousHeld = false, nitrousChecked = false;
  float boostSpeed = 0, boostFov = 0, boostFlames = false, afterSpeed = 0, afterFov = 0;
};

class PickupsRun {
 public:
  PickupsRun() {
    PlaythroughOptions options;
    options.limit = 400;
    options.shoot = false;
    options.pilot = [this](playtest::Playthrough& p, std::set<std::string>& b) { return watch(p, b); };
    play = std::make_unique<FreeRoamPlaythrough>(goal(), options);
  }
  std::unique_ptr<FreeRoamPlaythrough> play;
  Seen seen;
  Kind phase = Kind::vehicleGun;

  vont::FreeModeManager& fm() const { return *FreeRoamLevel::freeRoam(); }
  engine::SceneObject* car() const { return fm().players[0].get(); }
  engine::SceneObject* guns() const { return fm().weapons[0].get(); }

  // The kinds still to take in this phase: first the gun, then the three point
  // and health kinds in any order, then the two boosts.
  std::vector<Kind> wanted() const {
    auto missing = [&](std::initializer_list<Kind> ks) {
      std::vector<Kind> out;
      for (Kind k : ks)
        if (!seen.takenAt.count(k)) out.push_back(k);
      return out;
    };
    if (auto g = missing({Kind::vehicleGun}); !g.empty()) return g;
    if (auto p = missing({Kind::health, Kind::score, Kind::stunt}); !p.empty()) return p;
    if (seen.firstGunsOffAt < 0) return {};  // the gun's 15 s first, so that the boost's 20 s stand alone
    return missing({Kind::gunsBoost, Kind::nitrous});
  }

  engine::SceneObject* target(const FreeRoamLevel& level) const {
    std::vector<engine::SceneObject*> all;
    for (Kind k : wanted()) {
      for (auto* p : fm().world().findObjectsOfType<vont::CollectPickup>())
        if (p->object().activeInHierarchy() && isKind(p->object(), k)) all.push_back(&p->object());
      for (auto* p : fm().world().findObjectsOfType<vont::EnableGuns>())
        if (p->object().activeInHierarchy() && isKind(p->object(), k)) all.push_back(&p->object());
    }
    engine::SceneObject* p = level.player();
    if (!p) return nullptr;
    // Of the stunt pickups, the one in the open lane west of the big jump: the car
    // turns round there without meeting a ramp.
    std::erase_if(all, [](engine::SceneObject* o) { return isKind(*o, Kind::stunt) && o->position().x > -120; });
    return playtest::nearest(all, p->position());
  }

  FreeRoamGoal goal() {
    FreeRoamGoal g;
    g.target = [this](const FreeRoamLevel& level) { return target(level); };
    g.won = [this](const FreeRoamLevel&) { return seen.nitrousChecked && seen.nosOffAt > 0 && seen.gunsOffAt > 0 &&
                                                  seen.takenAt.count(Kind::gunsBoost) &&
                                                  seen.gunsOffAt > seen.takenAt[Kind::gunsBoost]; };
    g.done = [this](const FreeRoamLevel&) { return static_cast<int>(seen.takenAt.size()); };
    return g;
  }

  // Called every frame before the autopilot drives: notes what each pickup did.
  bool watch(playtest::Playthrough& p, std::set<std::string>&) {
    const double now = p.world().time.time;
    auto took = [&](Kind k, engine::vec3 at) {
      if (seen.takenAt.count(k)) return;
      seen.takenAt[k] = now;
      seen.spot[k] = at;
    };
    // A pickup the car is on now is the one it takes.
    engine::SceneObject* c = car();
    noteGunsGiven(now, c->position());
    auto* fmm = &fm();
    if (score_ && fmm->totalScore == *score_ + 20) took(Kind::score, c->position());
    if (score_ && fmm->totalScore == *score_ + 50) took(Kind::stunt, c->position());
    if (health_ && fmm->playerHealth >= *health_ + 99 && shows(fmm->healthText.get())) took(Kind::health, c->position());
    if (!gunsOn_ && shows(guns())) took(seen.takenAt.count(Kind::vehicleGun) ? Kind::gunsBoost : Kind::vehicleGun, c->position());
    if (gunsOn_ && !shows(guns())) {
      if (seen.firstGunsOffAt < 0) seen.firstGunsOffAt = now;
      seen.gunsOffAt = now;
    }
    engine::SceneObject* nos = fmm->_nosBtn.get();
    if (!nosOn_ && shows(nos)) took(Kind::nitrous, c->position());
    if (nosOn_ && !shows(nos)) seen.nosOffAt = now;
    score_ = fmm->totalScore;
    health_ = fmm->playerHealth;
    gunsOn_ = shows(guns());
    nosOn_ = shows(nos);

    // With the NOS button up: hold it for a second, read the boost, let go.
    if (nosOn_ && !seen.nitrousChecked) return holdNitrous(now);
    return false;
  }

  bool holdNitrous(double now) {
    auto& in = engine::VirtualInput::get();
    auto* controller = car()->get<kits::CarController>();
    auto* camera = fm().world().findObjectsOfType<kits::CarCamera>().front();
    auto* exhaust = car()->getInChildren<kits::CarExhaust>(true);
    const double since = now - seen.takenAt[Kind::nitrous];
    if (since < 0.5) return false;
    if (since < 1.5) {
      if (!in.held("Sprint")) in.press("Sprint");
      in.setAxis("Vertical", 1);
      seen.boostSpeed = controller->speedValue;
      seen.boostFov = camera->minFov;
      seen.boostFlames = exhaust && exhaust->flames();
      return true;
    }
    if (in.held("Sprint")) {
      in.release("Sprint");
      return true;
    }
    seen.afterSpeed = controller->speedValue;
    seen.afterFov = camera->minFov;
    seen.nitrousChecked = true;
    return false;
  }

 private:
  // A boost that was taken turns its colliders off at once and goes a moment later.
  static bool takeable(const engine::SceneObject& o) {
    for (auto* collider : o.getAll<engine::Collider>())
      if (collider->enabled()) return true;
    return false;
  }

  // A gun or guns-boost pickup near the car that is gone since the last frame was taken.
  void noteGunsGiven(double now, engine::vec3 at) {
    std::map<const engine::SceneObject*, Kind> near;
    for (Kind k : {Kind::vehicleGun, Kind::gunsBoost}) {
      for (auto* p : fm().world().findObjectsOfType<vont::CollectPickup>())
        if (p->object().activeInHierarchy() && isKind(p->object(), k) &&
            playtest::flatDistance(p->object().position(), at) < 12)
          near[&p->object()] = k;
      for (auto* p : fm().world().findObjectsOfType<vont::EnableGuns>())
        if (p->object().activeInHierarchy() && isKind(p->object(), k) && takeable(p->object()) &&
            playtest::flatDistance(p->object().position(), at) < 12)
          near[&p->object()] = k;
    }
    for (auto& [o, k] : gunGiversNear_)
      if (!near.count(o)) seen.gunsGiven.emplace_back(now, k);
    gunGiversNear_ = std::move(near);
  }

  std::map<const engine::SceneObject*, Kind> gunGiversNear_;
  std::optional<int> score_;
  std::optional<float> health_;
  bool gunsOn_ = false, nosOn_ = false;
};

int pickupsNear(engine::World& world, engine::vec3 at) {
  int n = 0;
  for (auto* p : world.findObjectsOfType<vont::CollectPickup>())
    if (playtest::flatDistance(p->object().position(), at) < 5) ++n;
  for (auto* p : world.findObjectsOfType<vont::EnableGuns>())
    if (playtest::flatDistance(p->object().position(), at) < 5) ++n;
  return n;
}

TEST(FreeRoamPickups, EachKindOnceWithItsEffectAndTheSpawnersLayThemAgain) {
  PickupsRun run;
  ASSERT_TRUE(run.play->loaded());
  const PlaythroughResult result = run.play->run();
  ASSERT_EQ(result.outcome, Outcome::won) << "taken: " << run.seen.takenAt.size();
  const Seen& s = run.seen;
  for (Kind k : {Kind::vehicleGun, Kind::health, Kind::score, Kind::stunt, Kind::gunsBoost, Kind::nitrous})
    EXPECT_TRUE(s.takenAt.count(k)) << "kind " << static_cast<int>(k);

  // The guns go off 15 s after the last vehicle gun, 20 s after the last boost.
  auto lastGivenBefore = [&](double off) {
    std::pair<double, Kind> last{-1, Kind::done};
    for (auto& given : s.gunsGiven)
      if (given.first < off) last = given;
    return last;
  };
  for (double off : {s.firstGunsOffAt, s.gunsOffAt}) {
    auto [at, kind] = lastGivenBefore(off);
    ASSERT_GE(at, 0) << "guns went off at " << off << " with no pickup taken before";
    EXPECT_NEAR(off - at, kind == Kind::vehicleGun ? 15 : 20, 0.1) << "guns off at " << off;
  }
  EXPECT_EQ(lastGivenBefore(s.gunsOffAt).second, Kind::gunsBoost) << "the boost's guns";
  EXPECT_FLOAT_EQ(s.boostSpeed, 4000);
  EXPECT_FLOAT_EQ(s.boostFov, 100);
  EXPECT_TRUE(s.boostFlames);
  EXPECT_FLOAT_EQ(s.afterSpeed, 3000);
  EXPECT_FLOAT_EQ(s.afterFov, 50);
  EXPECT_NEAR(s.nosOffAt - s.takenAt.at(Kind::nitrous), 20, 0.1) << "the NOS button";

  // Every spawner's kind is there again, 10 s after the car took it, once: the
  // stunt pickup never left, so its spawner laid none on it.
  engine::World& world = run.play->world();
  const double now = world.time.time;
  for (Kind k : {Kind::vehicleGun, Kind::health, Kind::score, Kind::stunt}) {
    SCOPED_TRACE("kind " + std::to_string(static_cast<int>(k)));
    ASSERT_GE(now - s.takenAt.at(k), kRenewTime);
    EXPECT_EQ(pickupsNear(world, s.spot.at(k)), 1);
  }
  EXPECT_TRUE(run.play->errors().empty()) << joined(run.play->errors());
}

}  // namespace
}  // namespace vont_test
