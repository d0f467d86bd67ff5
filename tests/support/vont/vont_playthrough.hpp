#pragma once
// Vont's side of the playthrough harness: a level of "Vont_GamePlay" loaded by
// name with "OpenSelectedLevel" preset (or reached through "Vont_MainMenu"); the
// mission core answers for the objectives and panels, Vont_GameManager for its
// four transform buttons. Its own skill: the robot shoots at enemies in range.

#include <memory>
#include <set>
#include <string>

#include "engine/data/content.hpp"
#include "tests/support/mission_level.hpp"
#include "tests/support/playthrough.hpp"

namespace vont {
class Vont_GameManager;
class Vont_UIManager;
}  // namespace vont

namespace vont_test {

using playtest::joined;
using playtest::Outcome;
using playtest::Pilot;
using playtest::PlaythroughOptions;
using playtest::PlaythroughResult;

class VontLevel : public playtest::MissionLevel {
 public:
  VontLevel();

  void preset(const PlaythroughOptions& options) override;
  bool load(engine::World& world, const PlaythroughOptions& options) override;
  void unload() override;

  void useMenu(playtest::Playthrough& play) override;
  std::vector<engine::SceneObject*> transformButtons() const override;

  bool skill(playtest::Playthrough& play, std::set<std::string>& buttons) override;

  int reward() const override;
  int unlocked() const override;

  static vont::Vont_GameManager* manager();
  static vont::Vont_UIManager* ui();

 private:
  std::shared_ptr<engine::ContentSource> menuContent_;
  double lastMenuTap_ = 0;  // the first tap comes half a second after the menu opens
};

// A playthrough of a Vont level, with the game's managers at hand.
class Playthrough : public playtest::Playthrough {
 public:
  explicit Playthrough(PlaythroughOptions options)
      : playtest::Playthrough(std::make_unique<VontLevel>(), std::move(options)) {}

  vont::Vont_GameManager* manager() const { return VontLevel::manager(); }
  vont::Vont_UIManager* ui() const { return VontLevel::ui(); }
};

// "Vont_Level 3 Win" and the like, as the game sends them to analytics.
inline std::string levelText(int level, const char* what) { return "Vont_Level " + std::to_string(level) + " " + what; }

}  // namespace vont_test
