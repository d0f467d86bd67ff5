// The Kelda menu: it opens on the level selection, unlocked buttons with their
// stars, the pages and their arrows, choosing a level, the analytics it sends,
// and the main screen's looping robot show.

#include <algorithm>
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/anim/animator.hpp"
#include "engine/core/trace.hpp"
#include "engine/core/world.hpp"
#include "engine/services/platform.hpp"
#include "engine/services/preference_store.hpp"
#include "game/kelda/kelda_main_menu.hpp"
#include "game/kelda/kelda_main_menu_transformation.hpp"
#include "game/launch/catalogue.hpp"
#include "tests/support/case_names.hpp"
#include "tests/support/temp_dir.hpp"
#include "tests/support/trace_reading.hpp"

namespace {

using engine::SceneObject;

// Builds the menu scene in code and drives the menu component through its own methods. A case
// first stores its preference keys and sets the platform, then calls openMenu, because the menu
// reads both while it opens. Results come back through the small helpers, which look at the scene
// objects' own flags or count entries in the captured trace. The preference store and the platform
// kind are global, so the fixture replaces them for each case and puts them back afterwards.
class KeldaMenu : public ::testing::Test {
 public:
  static constexpr float kDt = 0.02f;

  KeldaMenu() {
    store.emplace(dir.path() / "prefs.json");
    engine::PreferenceStore::install(&*store);
  }
  // The destructor body runs before the members go, so the installed pointer is cleared while the
  // store still exists. The platform kind goes back to desktop because a case may have left it on
  // a phone.
  ~KeldaMenu() override {
    engine::PreferenceStore::install(nullptr);
    engine::platform::setKind(engine::platform::Kind::desktop);
  }

  // The menu scene: three screens, four pages of three locked buttons each
  // (three stars under every button), both arrows interactable as the scene
  // leaves them, and the show with three figures.
  kelda::Kelda_MainMenu& openMenu() {
    auto& o = world.create("Menu");
    // The object stays inactive until its fields are filled in, so the menu does not start up with
    // empty lists.
    o.setActive(false);
    menu = &o.add<kelda::Kelda_MainMenu>();
    for (const char* name : {"MainScreen", "LevelSelection", "Loading"})
      menu->mainMenuScreens.push_back(&world.create(name));
    // Only the loading screen starts hidden. The main screen is left on, so a case that finds it
    // off knows the menu turned it off.
    menu->mainMenuScreens[2]->setActive(false);
    auto& pages = world.create("Pages", menu->mainMenuScreens[1]);
    menu->levelPages = &pages;
    for (int p = 0; p < 4; ++p) {
      auto& page = world.create("Page" + std::to_string(p), &pages);
      page.setActive(p == 1);  // the scene was saved on another page
      for (int b = 0; b < 3; ++b) {
        // Names count from 1 and list positions from 0: page 1, button 1 gives 1 * 3 + 1 + 1,
        // "Level5", which sits at index 4 of levelBtns.
        auto& button = world.create("Level" + std::to_string(p * 3 + b + 1), &page);
        button.add<engine::Button>().interactable = false;
        // The stars are the button's only children and start hidden, which lets starsShown simply
        // count the active ones.
        for (int s = 0; s < 3; ++s) world.create("Star" + std::to_string(s), &button).setActive(false);
        menu->levelBtns.push_back(&button);
      }
    }
    menu->prevPageBtn = &world.create("Prev").add<engine::Button>();
    menu->nextPageBtn = &world.create("Next").add<engine::Button>();
    menu->rewardTxt = &world.create("Points").add<engine::Text>();
    auto& showObject = world.create("Show");
    show = &showObject.add<kelda::Kelda_MainMenuTransformation>();
    for (const char* name : {"Walk", "RobToCar", "CarToRob"}) {
      auto& figure = world.create(name, &showObject);
      figure.setActive(false);
      show->robotTransform.push_back(&figure);
      // Each figure stays for 1.5 seconds; the timings in the show's restart case are worked out
      // from this value.
      show->delayTransform.push_back(1.5f);
    }
    menu->roboTransformations = &showObject;
    // Activation comes last, and one frame follows so that the menu has started and updated once
    // before a case looks at it.
    o.setActive(true);
    world.frame(kDt);
    return *menu;
  }
  SceneObject& button(int i) const { return *menu->levelBtns[static_cast<size_t>(i)]; }
  bool interactable(int i) const { return button(i).get<engine::Button>()->interactable; }
  // Counts each star's own flag, not its visibility on screen, so buttons on hidden pages can be
  // checked too.
  int starsShown(int i) const {
    int n = 0;
    for (auto& star : button(i).children()) n += star->activeSelf() ? 1 : 0;
    return n;
  }
  // Counts exact matches in everything traced since the fixture was built, so a second send raises
  // the count from 1 to 2.
  int sent(const std::string& text) const {
    const std::vector<std::string> texts = testing_support::analyticsTexts(trace);
    return static_cast<int>(std::count(texts.begin(), texts.end(), text));
  }
  int interstitials(int placement) const {
    const std::vector<int> placements = testing_support::interstitialPlacements(trace);
    return static_cast<int>(std::count(placements.begin(), placements.end(), placement));
  }
  // Gives the index of the lowest page that is on, or -1 when none is.
  int pageShown() const {
    for (size_t p = 0; p < menu->levelPages->childCount(); ++p)
      if (menu->levelPages->child(p)->activeSelf()) return static_cast<int>(p);
    return -1;
  }

  // Members are destroyed in reverse order: the world goes first, then the trace and the store,
  // and the folder holding the preference file last.
  testing_support::TempDir dir{"kelda-menu"};
  std::optional<engine::PreferenceStore> store;
  engine::trace::Capture trace;
  engine::World world;
  kelda::Kelda_MainMenu* menu = nullptr;
  kelda::Kelda_MainMenuTransformation* show = nullptr;
};

TEST_F(KeldaMenu, AFreshInstallationOpensOnTheLevelSelectionWithLevelOneOnly) {
  openMenu();
  EXPECT_FALSE(menu->mainMenuScreens[0]->activeSelf());
  EXPECT_TRUE(menu->mainMenuScreens[1]->activeSelf());
  EXPECT_FALSE(menu->roboTransformations->activeSelf()) << "the show is off behind the level selection";
  EXPECT_TRUE(interactable(0));
  for (int i = 1; i < 12; ++i) EXPECT_FALSE(interactable(i)) << i;
  for (int i = 0; i < 12; ++i) EXPECT_EQ(starsShown(i), 0) << i;
  EXPECT_EQ(menu->rewardTxt->text, "POINTS: 0");
}

TEST_F(KeldaMenu, ThePointsLineShowsTheStoredReward) {
  launch::keys::Kelda2_Reward.set(2750);
  openMenu();
  EXPECT_EQ(menu->rewardTxt->text, "POINTS: 2750");
}

// The stored value is the fraction of the level's time left at the win: the
// faster the win, the more stars.
TEST_F(KeldaMenu, StarsGrowWithTheTimeLeftAtTheWin) {
  struct Case {
    float left;  // fraction of the time left; 0: never won
    int stars;
  };
  // The rows fix the lower edges that must still count: 0.5 earns three stars, 0.25 two and 0.1
  // one. A win with 0.05 left earns none, the same as a level never won.
  const Case cases[] = {{0.95f, 3}, {0.8f, 3}, {0.6f, 3}, {0.5f, 3}, {0.3f, 2}, {0.25f, 2},
                        {0.1f, 1},  {0.05f, 0}, {0.0f, 0}};
  const int count = static_cast<int>(std::size(cases));
  // The key holds the index of the last open level, not a count. Nine rows store 8, which opens
  // buttons 0 to 8 and leaves 9 to 11 locked.
  launch::keys::Kelda2_UnlockedLevels.set(count - 1);
  for (int i = 0; i < count; ++i) launch::keys::levelStarReward(i).set(cases[i].left);
  openMenu();
  for (int i = 0; i < count; ++i) {
    EXPECT_TRUE(interactable(i)) << i;
    EXPECT_EQ(starsShown(i), cases[i].stars) << cases[i].left << " of the time left";
  }
  for (int i = count; i < 12; ++i) EXPECT_FALSE(interactable(i)) << i;
}

TEST_F(KeldaMenu, MoreUnlockedLevelsThanButtonsOpensEveryButton) {
  // 40 lies far beyond the last button index, 11, so the menu has to stop at the end of its list.
  launch::keys::Kelda2_UnlockedLevels.set(40);
  openMenu();
  for (int i = 0; i < 12; ++i) EXPECT_TRUE(interactable(i)) << i;
}

TEST_F(KeldaMenu, TheButtonOfLevelFiveStoresFourAndLoadsTheLevelBehindTheLoadingScreen) {
  // Adverts are requested on phones only; on the default desktop the interstitial count below
  // would be 0.
  engine::platform::setKind(engine::platform::Kind::android);
  openMenu();
  // The method takes the level number as the player sees it, from 1, while the key stores it from
  // 0.
  menu->OpenSelectedLevel(5);
  EXPECT_EQ(launch::keys::Kelda2_OpenSelectedLevel.get(), 4);
  EXPECT_FALSE(menu->mainMenuScreens[1]->activeSelf());
  EXPECT_TRUE(menu->mainMenuScreens[2]->activeSelf());
  EXPECT_EQ(interstitials(1), 1);
}

TEST_F(KeldaMenu, TheArrowsAreRightFromTheFirstFrameAndThePageStaysWithinThePages) {
  openMenu();
  EXPECT_EQ(menu->pageNum, 0);
  EXPECT_EQ(pageShown(), 0);
  EXPECT_FALSE(menu->prevPageBtn->interactable);
  EXPECT_TRUE(menu->nextPageBtn->interactable);

  menu->PrevPage();  // an arrow pressed before the first frame set it
  EXPECT_EQ(menu->pageNum, 0);
  EXPECT_EQ(pageShown(), 0);
  // Starting at page 0, the five calls give 1, 2, 3, 3, 3: the last two must change nothing.
  for (int i = 0; i < 5; ++i) menu->NextPage();
  EXPECT_EQ(menu->pageNum, 3);
  EXPECT_EQ(pageShown(), 3);
  EXPECT_TRUE(menu->prevPageBtn->interactable);
  EXPECT_FALSE(menu->nextPageBtn->interactable);
  menu->PrevPage();
  EXPECT_EQ(pageShown(), 2);
  EXPECT_TRUE(menu->prevPageBtn->interactable);
  EXPECT_TRUE(menu->nextPageBtn->interactable);
}

TEST_F(KeldaMenu, OpeningSendsTheMenuOnceAndTheLevelSelectionOnce) {
  openMenu();
  EXPECT_EQ(sent("Kelda2_MainMenu"), 1);
  EXPECT_EQ(sent("Kelda2_LevelSelection"), 1);
  // The trace is not cleared in between, so the expected 2 is the send at opening plus this one.
  menu->GoBackToMainMenu();
  EXPECT_EQ(sent("Kelda2_MainMenu"), 2);
}

class KeldaMenuAdverts : public KeldaMenu, public ::testing::WithParamInterface<engine::platform::Kind> {};

TEST_P(KeldaMenuAdverts, AreAskedForOnPhonesOnly) {
  // The platform must be set before the menu opens, because the level selection asks for its
  // advert during opening.
  engine::platform::setKind(GetParam());
  const bool phone = GetParam() != engine::platform::Kind::desktop;
  openMenu();
  EXPECT_EQ(interstitials(0), phone ? 1 : 0) << "the level selection's advert";
  menu->OpenSelectedLevel(1);
  EXPECT_EQ(interstitials(1), phone ? 1 : 0) << "the chosen level's advert";
}

INSTANTIATE_TEST_SUITE_P(Kelda, KeldaMenuAdverts,
                         ::testing::Values(engine::platform::Kind::android, engine::platform::Kind::ios,
                                           engine::platform::Kind::desktop),
                         [](const auto& kind) { return std::string(engine::platform::name(kind.param)); });

TEST_F(KeldaMenu, BackOnTheMainScreenTheShowRestartsFromItsFirstFigure) {
  openMenu();
  menu->GoBackToMainMenu();
  EXPECT_TRUE(menu->mainMenuScreens[0]->activeSelf());
  EXPECT_FALSE(menu->mainMenuScreens[1]->activeSelf());
  EXPECT_TRUE(menu->roboTransformations->activeSelf());
  SceneObject& first = *show->robotTransform[0];
  SceneObject& second = *show->robotTransform[1];
  EXPECT_TRUE(first.activeSelf());
  // 1.4 seconds is just short of the first figure's 1.5; the 0.2 added next brings the total to
  // 1.6 and the second figure on.
  world.advance(1.4, kDt);
  EXPECT_TRUE(first.activeSelf());
  EXPECT_FALSE(second.activeSelf());
  world.advance(0.2, kDt);
  EXPECT_FALSE(first.activeSelf());
  EXPECT_TRUE(second.activeSelf());
  // The total is now 4.6 seconds. Three figures of 1.5 seconds make a round of 4.5, so the first
  // figure is 0.1 seconds into its second turn.
  world.advance(3.0, kDt);  // past the last figure: round again
  EXPECT_TRUE(first.activeSelf());

  menu->EnableLevelSelectionScreen();
  // Each figure's own flag must be cleared, not just the parent's, or a leftover figure would
  // appear beside the first one at the next start.
  for (auto& figure : show->robotTransform) EXPECT_FALSE(figure->activeSelf());
  EXPECT_FALSE(menu->roboTransformations->activeSelf());
}

// A figure's trigger is named like the figure: the show's own clip plays.
TEST_F(KeldaMenu, EachFigurePlaysTheTriggerOfItsName) {
  auto controller = std::make_shared<engine::AnimController>();
  controller->parameters = {{"RobToCar", engine::AnimParameter::Type::trigger, 0}};
  engine::AnimLayerInfo layer;
  layer.states = {{"Idle", nullptr, 1}, {"RobToCar", nullptr, 1}};
  // The transition leads from any state (-1) to state 1, "RobToCar", when parameter 0 is
  // triggered. Without the trigger the animator would stay in "Idle".
  layer.transitions.push_back({-1, 1, {{0, engine::AnimCondition::Kind::trigger, 0}}, 0, -1});
  controller->layers.push_back(layer);
  auto& showObject = world.create("Show");
  showObject.setActive(false);
  auto& figure = world.create("RobToCar", &showObject);
  figure.add<engine::Animator>().controller = controller;
  figure.setActive(false);
  auto& t = showObject.add<kelda::Kelda_MainMenuTransformation>();
  t.robotTransform = {&figure};
  t.delayTransform = {2};
  showObject.setActive(true);
  world.frame(kDt);
  EXPECT_EQ(figure.get<engine::Animator>()->currentState(), "RobToCar");
}

// Shows the content checker refuses still must not hang the menu.
TEST_F(KeldaMenu, AShowWithoutFiguresOrDelaysNeverSpinsWithoutAFrame) {
  struct Case {
    int figures;
    std::vector<float> delays;
  };
  // The three shows have no figures, two figures with zero delays, and two figures with no delays
  // at all. In each, a loop that waits only for the delay would never give the frame back.
  for (const Case& c : {Case{0, {}}, Case{2, {0, 0}}, Case{2, {}}}) {
    SCOPED_TRACE(c.figures);
    auto& showObject = world.create("Show");
    showObject.setActive(false);
    auto& t = showObject.add<kelda::Kelda_MainMenuTransformation>();
    for (int i = 0; i < c.figures; ++i) t.robotTransform.push_back(&world.create("Figure", &showObject));
    t.delayTransform = c.delays;
    showObject.setActive(true);
    const double before = world.time.time;
    world.advance(0.5, kDt);
    // A spinning show would never return from advance; reaching this line with half a second
    // passed shows that frames kept running.
    EXPECT_NEAR(world.time.time - before, 0.5, kDt);
    // Each show is switched off so that it does not run on during the next case.
    showObject.setActive(false);
  }
}

}  // namespace
