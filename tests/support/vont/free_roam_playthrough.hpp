#pragma once
// The playthrough harness on "Vont_GamePlayFreeMode": the free-roam manager
// answers for the player's form, and what the autopilot drives to is a
// free-roam target that a goal picks each frame (a mission marker, the next
// coin, a pickup, an enemy; none: the player holds still). The goal also says
// which dialogs to read and accept and when the run counts as won; it counts as
// lost when the run has ended by death.
//
// Two goals come ready: a coin trail (the coin-mission marker nearest the start
// until its trail runs, then the trail's next coin; won when the mission-complete
// dialog shows) and a score pickup (the one nearest the start; won once its
// points are paid).

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "game/vont/free_mode_manager.hpp"
#include "tests/support/vont/vont_playthrough.hpp"

namespace vont_test {

class FreeRoamLevel;

struct FreeRoamGoal {
  // Where to go now; null: hold still.
  std::function<engine::SceneObject*(const FreeRoamLevel&)> target;
  // The run is won (checked every frame); unset: never.
  std::function<bool(const FreeRoamLevel&)> won;
  // Dialogs to read and accept (their first button), in order.
  std::function<std::vector<engine::SceneObject*>(const FreeRoamLevel&)> dialogs;
  // How many of its steps are done (the harness's route index); unset: the run's mission count.
  std::function<int(const FreeRoamLevel&)> done;
};

enum class FreeRoamTarget { coinTrail, scorePickup };

class FreeRoamLevel : public VontLevel {
 public:
  explicit FreeRoamLevel(FreeRoamTarget target);
  explicit FreeRoamLevel(FreeRoamGoal goal) : goal_(std::move(goal)) {}
  // The random start point comes from the engine's shared random sequence:
  // it starts from one seed, so a playthrough starts in the same district
  // whatever ran before it in the process.
  void preset(const PlaythroughOptions& options) override;
  bool load(engine::World& world, const PlaythroughOptions& options) override;
  engine::Ref<engine::Component> running() const override;
  Outcome outcome() const override;
  bool over() const override { return outcome() != Outcome::none; }
  engine::SceneObject* player() const override;
  engine::SceneObject* objective() const override;
  int objectivesDone() const override;
  std::vector<engine::SceneObject*> boxes() const override;
  // Along the city's roads: to the corner where the road the car is on meets the
  // target's road (or a road between them), then on; a point on the harbour apron,
  // the stunt park or past the ring roads is reached from the nearest road.
  engine::vec3 via(engine::vec3 from, engine::vec3 to) const override;
  // The form changes only where a test taps for it.
  std::vector<engine::SceneObject*> transformButtons() const override { return {}; }

  static vont::FreeModeManager* freeRoam();
  // The first target the goal picked (the coin-mission marker or score pickup nearest the start).
  engine::SceneObject* chosenTarget() const;
  // The nearest active object to the player for which `wanted` holds, among those carrying T.
  template <class T>
  engine::SceneObject* nearest(const std::function<bool(const T&)>& wanted) const;
  // The nearest active object tagged one of `tags`.
  engine::SceneObject* nearestTagged(std::initializer_list<std::string_view> tags) const;
  // The next coin of the running trail, null when none runs.
  engine::SceneObject* nextCoin() const;

 private:
  FreeRoamGoal goal_;
  mutable engine::Ref<engine::SceneObject> first_;
};

// The log from before the scene loads, for playthroughs that step frame by frame.
struct LogFromTheStart {
  engine::log::Capture log;
};

class FreeRoamPlaythrough : private LogFromTheStart, public playtest::Playthrough {
 public:
  FreeRoamPlaythrough(FreeRoamTarget target, PlaythroughOptions options)
      : playtest::Playthrough(std::make_unique<FreeRoamLevel>(target), std::move(options)) {}
  FreeRoamPlaythrough(FreeRoamGoal goal, PlaythroughOptions options)
      : playtest::Playthrough(std::make_unique<FreeRoamLevel>(std::move(goal)), std::move(options)) {}
  vont::FreeModeManager* freeRoam() const { return FreeRoamLevel::freeRoam(); }
  vont::Vont_GameManager* manager() const { return VontLevel::manager(); }
  FreeRoamLevel& freeRoamLevel() const { return static_cast<FreeRoamLevel&>(level()); }
  // Frames until `done` holds or `seconds` of game time have passed; whether it held.
  bool stepUntil(const std::function<bool()>& done, double seconds);
  // Plays `seconds` of game time.
  void play(double seconds) { stepUntil([] { return false; }, seconds); }
  // Error lines logged since the scene began to load.
  std::vector<std::string> errors() const;
  // The analytics texts and the ad calls ("showInterstitial 2", "showRewardedVideo 0") so far, in order.
  std::vector<std::string> analytics() const;
  std::vector<std::string> adCalls() const;
};

// `o` exists and shows.
inline bool shows(const engine::SceneObject* o) { return o && o->activeInHierarchy(); }

// Taps the first shown button of the running scene named `name`; false when none shows.
bool tapNamed(engine::World& world, std::string_view name);

template <class T>
engine::SceneObject* FreeRoamLevel::nearest(const std::function<bool(const T&)>& wanted) const {
  engine::SceneObject* p = player();
  auto* fm = freeRoam();
  if (!p || !fm) return nullptr;
  std::vector<engine::SceneObject*> candidates;
  for (T* t : fm->world().template findObjectsOfType<T>())
    if (t->object().activeInHierarchy() && wanted(*t)) candidates.push_back(&t->object());
  return playtest::nearest(candidates, p->position());
}

}  // namespace vont_test
