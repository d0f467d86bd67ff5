// The store links of the downloaded games' menus, as their bundles ship them:
// each menu opens its links through its own notice, so on a system without a
// browser the player sees "The link could not be opened" there too.

#include "engine/services/url_opener.hpp"
#include "game/launch/link_notice.hpp"
#include "tests/game/launch/launch_fixture.hpp"

namespace launch_tests {
namespace {

class GameMenuLinks : public LaunchTest {};

TEST_F(GameMenuLinks, AStoreLinkThatCannotOpenShowsTheNoticeOnTheGamesMenu) {
  struct Case {
    const char* bundle;
    const char* scene;
    // A button that leads to the store buttons' screen after the menu's first frame, or none: Orvex's
    // menu goes on to its level selection from its first frame, so its buttons are tapped before it.
    const char* screenFirst;
    const char* button;
  } cases[] = {
      {"kelda.bundle", "Kelda_MainMenu", "Canvas/LevelSelection/Back", "Canvas/MainScreen/MoreGamesButton"},
      {"kelda.bundle", "Kelda_MainMenu", "Canvas/LevelSelection/Back", "Canvas/MainScreen/RateUsButton"},
      {"orvex.bundle", "Orvex_MainMenu", nullptr, "Canvas/MoreGamesButton"},
      {"orvex.bundle", "Orvex_MainMenu", nullptr, "Canvas/RateUsButton"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    std::string error;
    auto bundle = engine::loadBundle(kBundles / c.bundle, &error);
    ASSERT_TRUE(bundle) << error;
    for (const char* browser : {"vont-no-such-browser", "true"}) {
      SCOPED_TRACE(browser);
      ASSERT_TRUE(scenes().loadNow(c.scene));
      if (c.screenFirst) {
        world->frame(1.0f / 60);
        tap(c.screenFirst);
      }
      engine::SceneObject* panel = object("Canvas/LinkFailed");
      ASSERT_NE(panel, nullptr);
      ASSERT_NE(world->findObjectOfType<launch::LinkNotice>(), nullptr);
      EXPECT_FALSE(panel->activeSelf());
      engine::url::setBrowserProgram(browser);
      tap(c.button);
      engine::url::setBrowserProgram(std::nullopt);
      const bool cannotOpen = std::string_view(browser) != "true";
      EXPECT_EQ(panel->activeSelf(), cannotOpen);
      if (!cannotOpen || !c.screenFirst) continue;
      world->frame(1.0f / 60);
      EXPECT_TRUE(panel->activeSelf()) << "it stays a few seconds";
    }
    bundle->unload();
  }
}

}  // namespace
}  // namespace launch_tests
