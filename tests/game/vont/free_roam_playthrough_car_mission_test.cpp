// The car mission, with virtual inputs and taps only: the car drives to the
// car-mission marker nearest the start and accepts the offer, then drives to the
// soldiers' post nearest it, becomes the robot on the quick switch and holds the
// post: every soldier placed there (again 10 s after each kill) and every enemy
// that comes near is shot down by the robot's guns and missiles. The tenth kill
// before the clock completes the mission: +300 and the completed dialog, closed
// with OK.

#include <gtest/gtest.h>

#include "game/vont/free_roam/collect_pickup.hpp"
#include "game/vont/free_roam/spawn_pickup.hpp"
#include "tests/support/vont/free_roam_playthrough.hpp"

namespace vont_test {

namespace {

constexpr float kSwitchAt = 20;  // metres from the post where the car becomes the robot
constexpr float kHold = 12;      // the robot stands this far from the post
constexpr float kSight = 28;     // enemies this near are the robot's to shoot (its skill's range)

struct CarMissionRun {
  bool accepted = false, completedShown = false, switched = false;
  int scoreAtAccept = 0;
  engine::Ref<engine::SceneObject> post;

  static vont::FreeModeManager& fm() { return *FreeRoamLevel::freeRoam(); }

  FreeRoamGoal goal() {
    FreeRoamGoal g;
    g.target = [this](const FreeRoamLevel& level) -> engine::SceneObject* {
      auto& m = fm();
      if (!m.isMissionAssigned)
        return level.nearest<vont::CollectPickup>([](const vont::CollectPickup& p) { return p.isMissionPickup; });
      if (!accepted) {
        accepted = true;
        scoreAtAccept = m.totalScore;
        post = level.nearest<vont::SpawnPickup>([](const vont::SpawnPickup& s) {
          return s.isEnemy && s.pickups && s.pickups.root().compareTag("Enemy");
        });
      }
      return post.get();
    };
    g.won = [this](const FreeRoamLevel&) {
      if (shows(fm().missionComplete.get())) completedShown = true;
      return completedShown && !shows(fm().missionComplete.get()) && !fm().isMissionAssigned;
    };
    g.dialogs = [](const FreeRoamLevel&) {
      return std::vector<engine::SceneObject*>{fm().missionPanel.get(), fm().missionComplete.get()};
    };
    g.done = [](const FreeRoamLevel&) { return fm().currentCount; };
    return g;
  }

  // Before the autopilot: the quick switch near the post, then the robot holds
  // it (still, unless an enemy is in sight: then its skill shoots).
  bool hold(playtest::Playthrough& p) {
    auto& level = static_cast<FreeRoamLevel&>(p.level());
    engine::SceneObject* form = level.player();
    if (!form || !post) return false;
    const float toPost = playtest::flatDistance(form->position(), post->position());
    if (!switched && toPost < kSwitchAt) switched = tapNamed(p.world(), "SwitchROBOT");
    engine::SceneObject* enemy = level.nearestTagged({"Enemy", "EnemyCar", "EnemyTank"});
    if (playtest::vehicleOf(*form) != playtest::Vehicle::robot) return false;
    if (enemy && playtest::flatDistance(enemy->position(), form->position()) < kSight) return false;
    return toPost < kHold;
  }
};

}  // namespace

TEST(FreeRoamCarMission, TenKillsBeforeTheClockPayThreeHundred) {
  CarMissionRun run;
  PlaythroughOptions options;
  options.limit = 300;
  options.pilot = [&run](playtest::Playthrough& p, std::set<std::string>&) { return run.hold(p); };
  FreeRoamPlaythrough play(run.goal(), options);
  ASSERT_TRUE(play.loaded());
  const PlaythroughResult result = play.run();
  auto* fm = play.freeRoam();
  ASSERT_EQ(result.outcome, Outcome::won) << "kills " << fm->currentCount << ", time left " << fm->timeLeft;
  EXPECT_TRUE(run.accepted && run.switched);
  EXPECT_GE(fm->totalScore - run.scoreAtAccept, vont::FreeModeManager::kCarMissionPoints);
  EXPECT_FALSE(fm->isCarMission);
  EXPECT_FALSE(shows(fm->missionOver.get())) << "the clock ran out first";
  EXPECT_EQ(fm->enemyCount, vont::FreeModeManager::kCarMissionKills);
  EXPECT_TRUE(play.adCalls().empty()) << joined(play.adCalls());
  EXPECT_TRUE(play.analytics().empty()) << joined(play.analytics());
  EXPECT_TRUE(play.errors().empty()) << joined(play.errors());
}

}  // namespace vont_test
