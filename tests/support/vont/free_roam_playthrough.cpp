/*
 * Plays the free-roam scene toward one of two goals, a coin trail or a scoring pickup, and routes
 * cars along the city's roads. A goal is a set of functions picked in the constructor;
 * objective(), outcome(), boxes() and objectivesDone() call them afresh on each query, once they
 * have checked that the free-mode manager exists. via() keeps no state and works out the next
 * waypoint from the two positions alone. The remaining functions step the playthrough up to a
 * deadline and turn its log and trace into plain strings.
 */
#include "tests/support/vont/free_roam_playthrough.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/random.hpp"
#include "engine/data/scene_manager.hpp"
#include "engine/ui/button.hpp"
#include "game/launch/catalogue.hpp"
#include "game/vont/free_roam/collect_pickup.hpp"
#include "tests/support/trace_reading.hpp"

namespace vont_test {

namespace {
constexpr uint64_t kStartSeed = 1;

// The coin-mission marker nearest the start until its trail runs, then the trail's next coin.
FreeRoamGoal coinTrailGoal() {
  // The functions below use the manager without a null check, so they may only be called while
  // freeRoam() is not null.
  FreeRoamGoal goal;
  goal.target = [](const FreeRoamLevel& level) -> engine::SceneObject* {
    auto* fm = FreeRoamLevel::freeRoam();
    if (fm->isMissionAssigned && !fm->isCarMission && fm->currentCointController >= 0) return level.nextCoin();
    return level.nearest<vont::CollectPickup>([](const vont::CollectPickup& p) { return p.isCoinPickup; });
  };
  goal.won = [](const FreeRoamLevel&) { return shows(FreeRoamLevel::freeRoam()->missionComplete.get()); };
  goal.dialogs = [](const FreeRoamLevel&) {
    return std::vector<engine::SceneObject*>{FreeRoamLevel::freeRoam()->missionCoinPanel.get()};
  };
  return goal;
}

FreeRoamGoal scorePickupGoal() {
  FreeRoamGoal goal;
  goal.target = [](const FreeRoamLevel& level) {
    return level.nearest<vont::CollectPickup>(
        [](const vont::CollectPickup& p) { return p.isAmmoPickup && !p.isStuntPickup && !p.isMissionCoin; });
  };
  // Any score above zero wins, so the run ends with the first points gained.
  goal.won = [](const FreeRoamLevel&) { return FreeRoamLevel::freeRoam()->totalScore > 0; };
  return goal;
}
// The city's road centre lines, both ways, and how far from one a car is still on it.
constexpr float kRoads[] = {-150, -75, 0, 75, 150};
constexpr float kOnRoad = 12;  // the road, its pavement and a little more
constexpr float kRing = 150;

float nearestRoad(float v) {
  float best = kRoads[0];
  for (float r : kRoads)
    if (std::abs(r - v) < std::abs(best - v)) best = r;
  return best;
}
// Takes one coordinate: x asks about the north-south roads, z about the east-west ones.
bool onRoad(float v) { return std::abs(nearestRoad(v) - v) < kOnRoad; }
bool inGrid(engine::vec3 p) { return std::abs(p.x) < kRing + kOnRoad && std::abs(p.z) < kRing + kOnRoad; }

// Where a point off the roads (the apron, the stunt park, past the ring) meets the nearest road.
engine::vec3 roadPoint(engine::vec3 p) {
  // A point already on a road is its own road point, so via() measures no distance to it.
  if (inGrid(p) && (onRoad(p.x) || onRoad(p.z))) return p;
  engine::vec3 r = p;
  // Past the ring, the point is pulled back to the outer road: (40, 200) becomes (40, 150).
  if (std::abs(p.z) >= kRing + kOnRoad) r.z = p.z > 0 ? kRing : -kRing;
  if (std::abs(p.x) >= kRing + kOnRoad) r.x = p.x > 0 ? kRing : -kRing;
  // Only the coordinate closer to its road moves: (40, 50) is 35 from x = 75 and 25 from z = 75,
  // so it becomes (40, 75).
  if (inGrid(p)) {  // inside a block: out to its nearer road
    if (std::abs(nearestRoad(p.x) - p.x) < std::abs(nearestRoad(p.z) - p.z))
      r.x = nearestRoad(p.x);
    else
      r.z = nearestRoad(p.z);
  }
  r.x = std::clamp(r.x, -kRing, kRing);
  r.z = std::clamp(r.z, -kRing, kRing);
  return r;
}
}  // namespace

// Gives one waypoint at a time. From (0, 30) to (75, 100) it first gives (0, 75); near that
// crossing the car counts as on the cross street too, so the next answer is (75, 75), then the
// target's road point.
engine::vec3 FreeRoamLevel::via(engine::vec3 from, engine::vec3 to) const {
  // Both in the same open area past the ring (the stunt park, the apron): straight there.
  auto side = [](engine::vec3 p) {
    // z is tested before x, so a point past the ring on both axes belongs to its z side. 0 means
    // not past the ring.
    return p.z > kRing + kOnRoad ? 1 : p.z < -kRing - kOnRoad ? 2 : p.x > kRing + kOnRoad ? 3 : p.x < -kRing - kOnRoad ? 4 : 0;
  };
  if (side(from) != 0 && side(from) == side(to)) return to;
  const engine::vec3 a = roadPoint(from), b = roadPoint(to);
  if (playtest::flatDistance(from, a) > kOnRoad) return a;  // onto the roads first
  // On the same road line as the target's road point: straight on.
  const bool aNS = onRoad(a.x), aEW = onRoad(a.z), bNS = onRoad(b.x), bEW = onRoad(b.z);
  auto sameLine = [&] {
    return (aNS && bNS && nearestRoad(a.x) == nearestRoad(b.x)) || (aEW && bEW && nearestRoad(a.z) == nearestRoad(b.z));
  };
  // The target itself may lie off the road, so the car leaves the road only within kOnRoad of the
  // target's road point.
  if (sameLine()) return playtest::flatDistance(from, b) > kOnRoad ? engine::vec3(b.x, from.y, b.z) : to;
  engine::vec3 corner = from;
  if (aNS && bEW) {
    corner = {nearestRoad(a.x), from.y, nearestRoad(b.z)};
  } else if (aEW && bNS) {
    corner = {nearestRoad(b.x), from.y, nearestRoad(a.z)};
  } else if (aNS) {  // both north-south: along a cross street between them
    // Picks the cross street with the least total detour: for z = 30 and z = 100, the street at 75
    // costs 45 + 25 = 70, against 130 for the one at 0.
    float best = kRoads[0];
    for (float z : kRoads)
      if (std::abs(z - a.z) + std::abs(z - b.z) < std::abs(best - a.z) + std::abs(best - b.z)) best = z;
    corner = {nearestRoad(a.x), from.y, best};
  } else {
    float best = kRoads[0];
    for (float x : kRoads)
      if (std::abs(x - a.x) + std::abs(x - b.x) < std::abs(best - a.x) + std::abs(best - b.x)) best = x;
    corner = {best, from.y, nearestRoad(a.z)};
  }
  return corner;
}

FreeRoamLevel::FreeRoamLevel(FreeRoamTarget target)
    : goal_(target == FreeRoamTarget::coinTrail ? coinTrailGoal() : scorePickupGoal()) {}

vont::FreeModeManager* FreeRoamLevel::freeRoam() { return vont::FreeModeManager::instance.get(); }

void FreeRoamLevel::preset(const PlaythroughOptions& options) {
  VontLevel::preset(options);
  // Seeded before the scene loads, so draws from the global generator start from the same state in
  // every run.
  engine::Random::global().seed(kStartSeed);
}

bool FreeRoamLevel::load(engine::World& world, const PlaythroughOptions&) {
  return world.system<engine::SceneManager>().loadNow(launch::scenes::Vont_GamePlayFreeMode, "start");
}

engine::Ref<engine::Component> FreeRoamLevel::running() const { return engine::Ref<engine::Component>(freeRoam()); }

Outcome FreeRoamLevel::outcome() const {
  auto* fm = freeRoam();
  if (!fm) return Outcome::none;
  // The win is tested first, so a goal reached on the frame the game ends still counts as won.
  if (goal_.won && goal_.won(*this)) return Outcome::won;
  if (fm->gameOver) return Outcome::lost;
  return Outcome::none;
}

engine::SceneObject* FreeRoamLevel::player() const {
  auto* fm = freeRoam();
  return fm ? fm->activePlayer.get() : nullptr;
}

engine::SceneObject* FreeRoamLevel::chosenTarget() const {
  // Asks objective() only for its side effect of filling first_.
  if (!first_) objective();
  return first_.get();
}

engine::SceneObject* FreeRoamLevel::objective() const {
  if (!freeRoam() || !goal_.target) return nullptr;
  engine::SceneObject* target = goal_.target(*this);
  // Remembers the first target found, while the returned one may change as pickups go or the trail
  // advances.
  if (!first_ && target) first_ = target;
  return target;
}

engine::SceneObject* FreeRoamLevel::nextCoin() const {
  auto* fm = freeRoam();
  return fm && fm->isMissionAssigned && !fm->isCarMission ? fm->guideTarget() : nullptr;
}

engine::SceneObject* FreeRoamLevel::nearestTagged(std::initializer_list<std::string_view> tags) const {
  engine::SceneObject* p = player();
  auto* fm = freeRoam();
  if (!p || !fm) return nullptr;
  std::vector<engine::SceneObject*> candidates;
  for (std::string_view tag : tags)
    for (auto* o : fm->world().findAllWithTag(tag))
      if (o->activeInHierarchy()) candidates.push_back(o);
  return playtest::nearest(candidates, p->position());
}

int FreeRoamLevel::objectivesDone() const {
  auto* fm = freeRoam();
  if (!fm) return 0;
  // A goal without its own count falls back on the manager's.
  return goal_.done ? goal_.done(*this) : fm->currentCount;
}

std::vector<engine::SceneObject*> FreeRoamLevel::boxes() const {
  if (!freeRoam() || !goal_.dialogs) return {};
  return goal_.dialogs(*this);
}

bool FreeRoamPlaythrough::stepUntil(const std::function<bool()>& done, double seconds) {
  const double until = now() + seconds;
  // The condition is tested before the deadline, so one that already holds takes no frame and one
  // met by the last step still succeeds.
  while (!done()) {
    if (now() >= until) return false;
    step();
  }
  return true;
}

std::vector<std::string> FreeRoamPlaythrough::errors() const {
  std::vector<std::string> out;
  for (auto& line : log.lines())
    if (line.level == engine::log::Level::error) out.push_back(line.text);
  return out;
}

std::vector<std::string> FreeRoamPlaythrough::analytics() const {
  return testing_support::analyticsTexts(trace());
}

std::vector<std::string> FreeRoamPlaythrough::adCalls() const {
  std::vector<std::string> out;
  for (auto& e : trace().named("ad")) {
    std::string call = e.value("call", "");
    // Gives "showInterstitial 2" for a call with placement 2, and the bare call name when there is
    // no numeric placement.
    if (e.contains("placement") && e["placement"].is_number()) call += " " + std::to_string(e["placement"].get<int>());
    out.push_back(call);
  }
  return out;
}

bool tapNamed(engine::World& world, std::string_view name) {
  for (auto* b : world.findObjectsOfType<engine::Button>())
    if (b->object().name == name && b->tap()) return true;
  return false;
}

}  // namespace vont_test
