// Free roam's forms with virtual taps only: the police car turns into the robot
// by its figure, back into the car, into the robot again and on to the bike;
// then the quick switch makes it the car at once, where the bike stood. After
// every change the current form, its camera and its controls are the only ones
// shown, and the enemies, the minimap and the Vont manager follow it.

#include <gtest/gtest.h>

#include "game/vont/vont_game_manager.hpp"
#include "kits/common/active_player.hpp"
#include "kits/minimap/minimap.hpp"
#include "tests/support/vont/free_roam_playthrough.hpp"

namespace vont_test {
namespace {

constexpr double kTransformTime = 8;  // a figure's clip and more

enum FormIndex { car = 0, robot = 1, bike = 2 };  // in the free-roam manager's players

class FreeRoamForms : public ::testing::Test {
 protected:
  PlaythroughOptions options() {
    PlaythroughOptions o;
    o.drive = false;
    o.limit = 120;
    return o;
  }
  FreeRoamPlaythrough play{FreeRoamGoal{}, options()};

  vont::FreeModeManager& fm() { return *play.freeRoam(); }
  engine::SceneObject* form(int i) { return fm().players[static_cast<size_t>(i)].get(); }

  // Taps `button` and plays until `expected` is the current form.
  void transform(engine::SceneObject* button, int expected) {
    ASSERT_TRUE(playtest::tapButtonIn(button)) << "the transformation button does not show";
    ASSERT_TRUE(play.stepUntil([&] { return fm().activePlayer.get() == form(expected); }, kTransformTime))
        << "no change to form " << expected;
    play.play(0.5);
  }

  void expectOnly(int expected) {
    SCOPED_TRACE("form " + std::to_string(expected));
    for (int i = 0; i < 3; ++i) {
      const bool current = i == expected;
      EXPECT_EQ(form(i)->activeInHierarchy(), current) << "form " << i;
      EXPECT_EQ(fm().playerCameras[static_cast<size_t>(i)]->activeInHierarchy(), current) << "camera " << i;
      EXPECT_EQ(fm().controlsCanvas[static_cast<size_t>(i)]->activeInHierarchy(), current) << "controls " << i;
    }
    engine::SceneObject* now = form(expected);
    EXPECT_EQ(kits::findActivePlayer(play.world()), now) << "the enemies aim elsewhere";
    EXPECT_EQ(play.manager()->activePlayer.get(), now);
    ASSERT_NE(fm().minimap, nullptr);
    EXPECT_EQ(fm().minimap->target.get(), now);
  }
};

TEST_F(FreeRoamForms, TheFiguresAndTheQuickSwitchChangeTheFormAndEverythingFollows) {
  ASSERT_TRUE(play.loaded());
  play.play(1);
  auto* m = play.manager();
  ASSERT_NE(m, nullptr);
  expectOnly(car);

  transform(m->carToRobBtn.get(), robot);
  expectOnly(robot);
  transform(m->robToCarBtn.get(), car);
  expectOnly(car);
  transform(m->carToRobBtn.get(), robot);
  expectOnly(robot);
  transform(m->robToBikeBtn.get(), bike);
  expectOnly(bike);
  EXPECT_TRUE(m->bikeToRobBtn->activeInHierarchy());

  // The quick switch: the car at once, at the bike's place and heading.
  const engine::vec3 at = form(bike)->position();
  const float heading = playtest::headingOf(form(bike)->forward());
  ASSERT_TRUE(tapNamed(play.world(), "SwitchCAR"));
  play.step();
  expectOnly(car);
  EXPECT_LT(playtest::flatDistance(form(car)->position(), at), 1.0f);
  EXPECT_NEAR(playtest::turnTo(heading, playtest::headingOf(form(car)->forward())), 0, 2);
  EXPECT_TRUE(m->carToRobBtn->activeInHierarchy());

  play.play(1);
  EXPECT_TRUE(play.errors().empty()) << joined(play.errors());
}

}  // namespace
}  // namespace vont_test
