#pragma once
// Kelda's side of the playthrough harness: a level of "Kelda_GamePlay" from the
// kelda bundle's folder, mounted over the core content as the downloaded bundle
// is, with "Kelda2_OpenSelectedLevel" preset. The mission core answers for the
// objectives and panels, Kelda_GameManager for its four transform buttons. Its
// own skills: aiming over the robot's shoulder at boards and walking robots (the AIM button, the right stick
// "Joystick Look X/Y", "FireBullets" once on target) and sailing the ship (the
// throttle slider pressed by a pointer, the rudder on "Left" and "Right").

#include <memory>
#include <set>
#include <string>

#include "engine/data/content.hpp"
#include "tests/support/mission_level.hpp"
#include "tests/support/playthrough.hpp"

namespace kelda {
class Kelda_GameManager;
}  // namespace kelda

namespace kelda_test {

class KeldaLevel : public playtest::MissionLevel {
 public:
  KeldaLevel();

  void preset(const playtest::PlaythroughOptions& options) override;
  bool load(engine::World& world, const playtest::PlaythroughOptions& options) override;
  void unload() override;

  void useMenu(playtest::Playthrough& play) override;
  std::vector<engine::SceneObject*> transformButtons() const override;

  bool skill(playtest::Playthrough& play, std::set<std::string>& buttons) override;

  int reward() const override;
  int unlocked() const override;

  static kelda::Kelda_GameManager* manager();

 private:
  bool aim(std::set<std::string>& buttons);
  bool sail(playtest::Playthrough& play, std::set<std::string>& buttons);

  std::shared_ptr<engine::ContentSource> bundle_;
  double lastMenuTap_ = 0;  // the first tap comes half a second after the menu opens
};

class Playthrough : public playtest::Playthrough {
 public:
  explicit Playthrough(playtest::PlaythroughOptions options)
      : playtest::Playthrough(std::make_unique<KeldaLevel>(), std::move(options)) {}
};

// "Kelda2_Level 3 Win" and the like, as the game sends them to analytics.
inline std::string levelText(int level, const char* what) {
  return "Kelda2_Level " + std::to_string(level) + " " + what;
}

}  // namespace kelda_test
