#pragma once
// Orvex's side of the playthrough harness: a level of "Orvex_GamePlay" from the
// orvex bundle's folder, mounted over the core content as the downloaded bundle
// is, with "Orvex_CurrentLevel" preset (levels count from 1 there). The running
// level, its player and objectives come from Orvex_GameManager; the story and
// mission dialogs, the win and lose dialogs and NEXT from Orvex_UIManager1.

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/data/content.hpp"
#include "tests/support/orvex/orvex_plane_pilot.hpp"
#include "tests/support/orvex/orvex_robot_gunner.hpp"
#include "tests/support/playthrough.hpp"

namespace orvex {
class Orvex_GameManager;
}  // namespace orvex

namespace orvex_test {

class OrvexLevel : public playtest::Level {
 public:
  void preset(const playtest::PlaythroughOptions& options) override;
  bool load(engine::World& world, const playtest::PlaythroughOptions& options) override;
  void unload() override;

  engine::Ref<engine::Component> running() const override;
  void useMenu(playtest::Playthrough& play) override;
  playtest::Outcome outcome() const override;
  bool over() const override;

  engine::SceneObject* player() const override;
  engine::SceneObject* objective() const override;
  int objectivesDone() const override;
  std::vector<engine::SceneObject*> boxes() const override;
  std::vector<engine::SceneObject*> transformButtons() const override;
  engine::SceneObject* nextLevelButton() const override;

  // Orvex's own hands: the plane's pilot and the robot's gunner.
  bool skill(playtest::Playthrough& play, std::set<std::string>& buttons) override;

  int reward() const override;
  int unlocked() const override;

  static orvex::Orvex_GameManager* manager();

 private:
  std::shared_ptr<engine::ContentSource> bundle_;
  double lastMenuTap_ = 0;
  OrvexPlanePilot planePilot_;
  OrvexRobotGunner gunner_;  // the first tap comes half a second after the selection opens
};

class Playthrough : public playtest::Playthrough {
 public:
  explicit Playthrough(playtest::PlaythroughOptions options)
      : playtest::Playthrough(std::make_unique<OrvexLevel>(), std::move(options)) {}
};

}  // namespace orvex_test
