// Level 7's gunmen on the real scene: each living gunman carries a red
// chevron over his head and an icon on the HUD's minimap; when he dies both go
// and the next gunman's come.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/world.hpp"
#include "game/vont/vont_game_manager.hpp"
#include "kits/minimap/minimap.hpp"
#include "kits/minimap/minimap_marker.hpp"
#include "kits/weapons/send_damage.hpp"
#include "tests/support/vont/vont_playthrough.hpp"

namespace {

TEST(VontEnemyMarkers, LivingGunmenAreMarkedOverTheirHeadsAndOnTheMinimap) {
  vont_test::PlaythroughOptions options;
  options.level = 6;
  options.drive = false;
  options.shoot = false;
  vont_test::Playthrough play(options);
  ASSERT_TRUE(play.loaded());
  while (play.now() < 3) play.step();  // the briefing closed, the level running
  auto* manager = play.manager();
  ASSERT_TRUE(manager);
  ASSERT_EQ(manager->objectives.size(), 3u);
  auto* minimap = play.world().findObjectOfType<kits::Minimap>();
  ASSERT_TRUE(minimap);
  ASSERT_TRUE(minimap->target) << "the map follows the robot";

  engine::SceneObject* gunmen = manager->objectives[2].get();
  ASSERT_TRUE(gunmen);
  engine::SceneObject* first = gunmen->child(0);
  engine::SceneObject* second = gunmen->child(1);
  ASSERT_TRUE(first && second);
  const auto icon = [&](engine::SceneObject* enemy) {
    engine::SceneObject* o = minimap->object().find("Marker " + enemy->name);
    return o && o->activeSelf();
  };
  const auto headMarker = [](engine::SceneObject* enemy) { return enemy->find("HeadMarker"); };
  ASSERT_TRUE(headMarker(first));
  EXPECT_FALSE(icon(first)) << "no icon before the gunmen come out";

  gunmen->setActive(true);  // as the chain does after the two boards
  for (int i = 0; i < 3; ++i) play.step();
  EXPECT_TRUE(icon(first));
  EXPECT_FALSE(icon(second)) << "the second gunman is not out yet";
  EXPECT_TRUE(headMarker(first)->activeInHierarchy());
  EXPECT_GT(headMarker(first)->position().y - first->position().y, 2.0f) << "over his head";
  auto* marker = first->get<kits::MinimapMarker>();
  ASSERT_TRUE(marker);
  engine::vec2 place;
  ASSERT_TRUE(minimap->iconPlace(*marker, &place));

  engine::Ref<engine::SceneObject> chevron(headMarker(first));
  const std::string iconName = "Marker " + first->name;
  kits::sendDamage(*first, 1000);
  for (int i = 0; i < 3; ++i) play.step();
  engine::SceneObject* left = minimap->object().find(iconName);
  EXPECT_FALSE(left && left->activeSelf()) << "a dead gunman leaves the map";
  EXPECT_FALSE(chevron && chevron->activeInHierarchy()) << "and his chevron goes";
}

}  // namespace
