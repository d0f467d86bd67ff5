#pragma once
// The playthrough harness on "Vont_GamePlayFreeMode": the free-roam manager
// answers for the player's form, and the target the autopilot drives to is a
// free-roam target: the coin-mission marker nearest the start until its trail
// runs, then the trail's next coin. The coin-mission offer is the box it reads
// and accepts. The run counts as won when the mission-complete dialog shows,
// lost when the run has ended.

#include <memory>
#include <set>
#include <vector>

#include "tests/support/vont/vont_playthrough.hpp"

namespace vont {
class FreeModeManager;
}

namespace vont_test {

class FreeRoamLevel : public VontLevel {
 public:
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
  // The coin-mission marker nearest the start, picked on the first call.
  engine::SceneObject* chosenMarker() const;

 private:
  mutable engine::Ref<engine::SceneObject> marker_;
};

class FreeRoamPlaythrough : public playtest::Playthrough {
 public:
  explicit FreeRoamPlaythrough(PlaythroughOptions options)
      : playtest::Playthrough(std::make_unique<FreeRoamLevel>(), std::move(options)) {}
  vont::FreeModeManager* freeRoam() const { return FreeRoamLevel::freeRoam(); }
};

}  // namespace vont_test
