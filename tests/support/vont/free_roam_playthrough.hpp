#pragma once
// The playthrough harness on "Vont_GamePlayFreeMode": the free-roam manager
// answers for the player's form, and the target the autopilot drives to is a
// free-roam target. For a coin trail: the coin-mission marker nearest the start
// until its trail runs, then the trail's next coin; the coin-mission offer is the
// box it reads and accepts, and the run counts as won when the mission-complete
// dialog shows. For a score pickup: the one nearest the start, won once its
// points are paid. Either is lost when the run has ended.

#include <memory>
#include <set>
#include <vector>

#include "tests/support/vont/vont_playthrough.hpp"

namespace vont {
class FreeModeManager;
}

namespace vont_test {

enum class FreeRoamTarget { coinTrail, scorePickup };

class FreeRoamLevel : public VontLevel {
 public:
  explicit FreeRoamLevel(FreeRoamTarget target) : target_(target) {}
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
  // The form stays the car: no transformation is tapped.
  std::vector<engine::SceneObject*> transformButtons() const override { return {}; }

  static vont::FreeModeManager* freeRoam();
  // The coin-mission marker or score pickup nearest the start, picked on the first call.
  engine::SceneObject* chosenTarget() const;

 private:
  FreeRoamTarget target_;
  mutable engine::Ref<engine::SceneObject> chosen_;
};

class FreeRoamPlaythrough : public playtest::Playthrough {
 public:
  FreeRoamPlaythrough(FreeRoamTarget target, PlaythroughOptions options)
      : playtest::Playthrough(std::make_unique<FreeRoamLevel>(target), std::move(options)) {}
  vont::FreeModeManager* freeRoam() const { return FreeRoamLevel::freeRoam(); }
};

}  // namespace vont_test
