// The hub: store links, scene buttons, the showroom, the banner holder and the
// analytics texts of the launch in order.

#include "game/launch/main_menu_handler.hpp"

#include "engine/input/virtual_input.hpp"
#include "engine/services/url_opener.hpp"
#include "engine/ui/text.hpp"
#include "game/launch/banner_ad.hpp"
#include "game/launch/catalogue.hpp"
#include "game/launch/link_notice.hpp"
#include "game/launch/main_scene_script.hpp"
#include "game/launch/scene_button.hpp"
#include "tests/game/launch/launch_fixture.hpp"

namespace launch_tests {
namespace {

class Hub : public LaunchTest {
 protected:
  void SetUp() override {
    LaunchTest::SetUp();
    openHub();
    world->frame(1.0f / 60);
  }
};

TEST_F(Hub, StoreLinksOpenTheirAddresses) {
  auto* script = at<launch::MainSceneScript>("Hub");
  struct Case {
    const char* button;
    std::string url;
  };
  for (const Case& c : {Case{"Canvas/MoreGamesButton", script->developerPageLink},
                        Case{"Canvas/RateUsButton", script->storePageLink}}) {
    size_t before = trace.named("url").size();
    tap(c.button);
    auto urls = trace.named("url");
    ASSERT_EQ(urls.size(), before + 1) << c.button;
    EXPECT_EQ(urls.back()["url"], c.url);
    EXPECT_TRUE(c.url.starts_with("https://"));
  }
}

// A system without a browser: the program cannot be started, or it starts and
// ends with a failure a moment later. Either way the player sees a notice for
// a few seconds; a link that opens shows none.
TEST_F(Hub, ALinkThatCannotOpenShowsANoticeForAFewSeconds) {
  struct Case {
    const char* browser;
    bool notice;
  };
  auto* panel = object("Canvas/LinkFailed");
  ASSERT_NE(panel, nullptr);
  // The browser's end is seen in wall time; the frames here take next to none.
  at<launch::LinkNotice>("Hub")->watchSeconds = 1e6f;
  EXPECT_FALSE(panel->activeSelf());
  for (const Case& c : {Case{"vont-no-such-browser", true}, Case{"false", true}, Case{"true", false}}) {
    SCOPED_TRACE(c.browser);
    engine::url::setBrowserProgram(c.browser);
    tap("Canvas/MoreGamesButton");
    engine::url::setBrowserProgram(std::nullopt);
    if (c.notice) {
      ASSERT_TRUE(until([&] { return panel->activeSelf(); }));
      seconds(3.5);
      EXPECT_FALSE(panel->activeSelf()) << "the notice goes by itself";
    } else {
      seconds(1);
      EXPECT_FALSE(panel->activeSelf());
    }
  }
}

TEST_F(Hub, SceneButtonsOpenTheSceneTheyPass) {
  struct Case {
    const char* button;
    const char* scene;
    const char* loadingScreen;  // shown while the scene loads in the background, or none: at once
    bool backToHub;             // the scene has a button straight back to the hub
  };
  for (const Case& c : {Case{"Canvas/MissionsButton", "Vont_MainMenu", nullptr, true},
                        Case{"Canvas/FreeRoamButton", "Vont_GamePlayFreeMode", "Canvas/FreeRoamLoading", false}}) {
    SCOPED_TRACE(c.button);
    openHub();
    world->frame(1.0f / 60);
    tap(c.button);
    if (c.loadingScreen) {
      ASSERT_NE(object(c.loadingScreen), nullptr);
      EXPECT_TRUE(object(c.loadingScreen)->activeSelf());
      tap(c.button);  // a second tap while it loads starts nothing more
      ASSERT_TRUE(until([&] { return scenes().activeSceneName() == c.scene; }));
      world->frame(1.0f / 60);
      int loads = 0;
      for (auto& e : trace.named("scene")) loads += e["name"] == c.scene;
      EXPECT_EQ(loads, 1);
      EXPECT_EQ(trace.named("scene").back()["how"], "async");
    } else {
      world->frame(1.0f / 60);
      EXPECT_EQ(scenes().activeSceneName(), c.scene);
    }
    if (!c.backToHub) continue;
    tap("Canvas/BackButton");
    world->frame(1.0f / 60);
    EXPECT_EQ(scenes().activeSceneName(), "MainMenu");
  }
}

// A scene that cannot be loaded leaves the player on the hub, not behind a loading screen.
TEST_F(Hub, AFailedLoadBehindTheLoadingScreenGivesTheHubBack) {
  auto* loading = object("Canvas/FreeRoamLoading");
  ASSERT_NE(loading, nullptr);
  at<launch::SceneButton>("Canvas/FreeRoamButton")->LoadScene("No_Such_Scene");
  EXPECT_TRUE(loading->activeSelf());
  world->frame(1.0f / 60);
  world->frame(1.0f / 60);
  EXPECT_FALSE(loading->activeSelf());
  EXPECT_EQ(scenes().activeSceneName(), "MainMenu");
  tap("Canvas/FreeRoamButton");
  EXPECT_TRUE(loading->activeSelf()) << "the button works again";
}

TEST_F(Hub, TheCashCounterShowsTheStoredCash) {
  EXPECT_EQ(at<engine::Text>("Canvas/TopBar/Cash/CashCounter")->text, "0");
  launch::keys::currentCash.set(1250);
  openHub();
  world->frame(1.0f / 60);
  EXPECT_EQ(at<engine::Text>("Canvas/TopBar/Cash/CashCounter")->text, "1250");
}

TEST_F(Hub, GettingInDrivesTheShowroomCarAndGettingOutParksItBesideTheFigure) {
  auto* handler = at<launch::MainMenuHandler>("Hub");
  auto* player = object("Character");
  auto* getIn = object("Canvas/GetInCarButton");
  auto* getOut = object("Canvas/GetOutButton");
  auto* driveCam = object("Drive Camera");
  auto* spot = handler->particles[static_cast<size_t>(handler->carID)].get();
  auto* car = handler->carsModel[static_cast<size_t>(handler->carID)].get();
  seconds(1);  // the car settles on its wheels
  const glm::vec3 parked = car->position();
  EXPECT_LT(glm::length(parked - glm::vec3(0, 0, 5)), 0.5f) << "the shown car stands on the floor";

  tap("Canvas/GetInCarButton");
  EXPECT_FALSE(player->activeSelf());
  EXPECT_FALSE(getIn->activeSelf());
  EXPECT_FALSE(spot->activeSelf());
  EXPECT_TRUE(getOut->activeSelf());
  EXPECT_TRUE(driveCam->activeSelf()) << "a camera follows the car while it is driven";

  auto& input = engine::VirtualInput::get();
  input.setAxis("Vertical", 1, engine::AxisSource::digital);
  seconds(3);
  input.setAxis("Vertical", 0, engine::AxisSource::digital);
  const glm::vec3 driven = car->position() - parked;
  EXPECT_GT(glm::dot(driven, car->forward()), 8.0f) << "W drives the car";

  tap("Canvas/GetOutButton");
  EXPECT_TRUE(log.contains("car ID: " + std::to_string(handler->carID)));
  EXPECT_TRUE(player->activeSelf());
  EXPECT_TRUE(spot->activeSelf());
  EXPECT_FALSE(getOut->activeSelf());
  EXPECT_FALSE(driveCam->activeSelf());
  EXPECT_TRUE(getIn->activeSelf()) << "the player can get in again";
  EXPECT_LT(glm::length(player->child(1)->position() - car->position()), 1e-4f);
  const glm::vec3 stopped = car->position();
  seconds(1);
  EXPECT_LT(glm::length(car->position() - stopped), 0.3f) << "the car stays where the player got out";
  // The figure stands clear of the car whichever way the car points.
  const glm::vec3 figure = object("Character/Body/Figure")->position();
  EXPECT_GT(glm::length(glm::vec2(figure.x - car->position().x, figure.z - car->position().z)), 2.3f);
}

TEST_F(Hub, TheBannerHolderOutlivesTheHub) {
  ASSERT_TRUE(launch::BannerAd::instance);
  auto view = launch::BannerAd::instance->bannerView;
  EXPECT_NE(view.id, 0);
  tap("Canvas/MissionsButton");
  world->frame(1.0f / 60);
  ASSERT_EQ(scenes().activeSceneName(), "Vont_MainMenu");
  ASSERT_TRUE(launch::BannerAd::instance);
  const size_t before = trace.named("ad").size();  // the Vont menu shows its own banner on creation
  launch::BannerAd::instance->showBanner();
  launch::BannerAd::instance->HideBanner();
  auto ads = trace.named("ad");
  ASSERT_EQ(ads.size(), before + 2);
  EXPECT_EQ(ads[before]["call"], "showBanner");
  EXPECT_EQ(ads[before]["placement"], 0);
  EXPECT_EQ(ads[before + 1]["call"], "hideBanner");
  EXPECT_EQ(launch::BannerAd::instance->bannerView, view);
}

// From the first launch to the Vont splash, through the real scenes.
TEST_F(LaunchTest, AnalyticsTextsComeInTheOrderOfTheLaunch) {
  ASSERT_TRUE(scenes().loadNow("Consent"));
  world->frame(1.0f / 60);
  tap("Canvas/Consent/Dialog/YesButton");
  ASSERT_TRUE(until([&] { return scenes().activeSceneName() == "Loading"; }));
  ASSERT_TRUE(until([&] {
    auto b = launch::AssetsLoadingScript::bundle;
    return b && b->loaded();
  }));
  seconds(11.2);
  ASSERT_EQ(scenes().activeSceneName(), "MainMenu");
  engine::platform::setKind(engine::platform::Kind::android);
  world->frame(1.0f / 60);
  tap("Canvas/VontCard/DownloadButton");
  ASSERT_TRUE(until([&] { return launch::keys::Vont.get() == 1; }));
  tap("Canvas/VontCard/DownloadButton");
  world->frame(1.0f / 60);
  ASSERT_EQ(scenes().activeSceneName(), "Vont_Splash");
  world->frame(1.0f / 60);

  std::vector<std::string> texts;
  for (auto& e : trace.named("analytics")) texts.push_back(e["text"]);
  EXPECT_EQ(texts, (std::vector<std::string>{"MainMenu", "Splash"}));
  std::vector<std::string> lines;
  std::istringstream file(readFile(data.path() / "analytics.jsonl"));
  for (std::string line; std::getline(file, line);) lines.push_back(nlohmann::json::parse(line)["text"]);
  EXPECT_EQ(lines, texts);
  seconds(6.1);
  EXPECT_EQ(scenes().activeSceneName(), "Vont_MainMenu") << "the splash opens the Vont menu after 6 s";
}

}  // namespace
}  // namespace launch_tests
