// The local provider's house adverts on screen: an interstitial covers the game,
// which holds still (no scaled time, no input, no clicks through) until the
// advert closes by itself or by its close button; a rewarded video counts down
// and then reports its completion.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/world.hpp"
#include "engine/data/registry.hpp"
#include "engine/input/input_system.hpp"
#include "engine/input/virtual_input.hpp"
#include "engine/services/ad_panel.hpp"
#include "engine/services/ads.hpp"
#include "engine/services/local_ads.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_system.hpp"

namespace {

using engine::ads::AdPanel;
using engine::ads::LocalAdProvider;
using Kind = engine::UiSystem::PointerKind;

constexpr float kDt = 1.0f / 50.0f;

// A piece of the game: runs `step` every frame and notes what it sees.
class Game : public engine::Behaviour {
 public:
  std::function<void()> step;
  int fireFrames = 0;  // frames that saw "Fire" held
  void onFrame() override {
    if (engine::VirtualInput::get().held("Fire")) ++fireFrames;
    if (step) step();
  }
};

class AdPanelTest : public ::testing::Test {
 protected:
  AdPanelTest() {
    provider->interstitialSeconds = 3;
    provider->videoSeconds = 5;
    engine::ads::setProvider(provider);
    engine::ads::initialize(true);
    engine::InputSystem::of(world);
    // The game's own screen: one button over all of it.
    auto& canvas = world.create("GameCanvas");
    canvas.add<engine::Canvas>();
    auto& button = world.create("Next", &canvas);
    button.add<engine::Image>();
    button.add<engine::Button>().addAction([this] { ++gameClicks; });
    game = &world.create("Game").add<Game>();
  }
  ~AdPanelTest() override {
    engine::ads::setProvider(nullptr);
    engine::VirtualInput::get().clear();
  }

  // Runs frames until `seconds` of unscaled time have passed.
  void run(double seconds) { world.advance(seconds, kDt); }
  // A request made during a frame, as game code makes it.
  void requestDuringAFrame(std::function<void()> request) {
    game->step = [this, request] {
      request();
      game->step = nullptr;
    };
    world.frame(kDt);
  }
  void click(engine::vec2 at) {
    ui.pointer(Kind::down, at);
    ui.pointer(Kind::up, at);
    world.frame(kDt);
  }
  engine::SceneObject* panel() const { return world.find(AdPanel::kObjectName); }
  std::string countdown() const {
    auto* o = world.find(std::string(AdPanel::kObjectName) + "/Backdrop/Countdown");
    return o ? o->get<engine::Text>()->text : "";
  }

  std::shared_ptr<LocalAdProvider> provider = std::make_shared<LocalAdProvider>();
  engine::World world;
  engine::UiSystem& ui = engine::UiSystem::of(world);
  Game* game = nullptr;
  int gameClicks = 0;
};

TEST_F(AdPanelTest, AnInterstitialHoldsTheGameStillUntilItEnds) {
  run(0.2);
  requestDuringAFrame([] { engine::ads::showInterstitial(3); });
  ASSERT_NE(panel(), nullptr) << "up from the end of the frame that asked for it";
  EXPECT_EQ(countdown(), "Closes in 3");
  const double gameTime = world.time.time;

  engine::VirtualInput::get().press("Fire");
  click({640, 360});  // on the game's button, under the advert
  run(1.5);
  EXPECT_DOUBLE_EQ(world.time.time, gameTime) << "no scaled time passes";
  EXPECT_FLOAT_EQ(world.time.timeScale, 0);
  EXPECT_EQ(game->fireFrames, 0) << "the game sees no input";
  EXPECT_EQ(gameClicks, 0) << "a click does not reach the game";
  EXPECT_EQ(countdown(), "Closes in 2");

  run(1.5);
  EXPECT_EQ(panel(), nullptr);
  EXPECT_FLOAT_EQ(world.time.timeScale, 1);
  run(0.1);
  EXPECT_GT(world.time.time, gameTime);
  click({640, 360});
  EXPECT_EQ(gameClicks, 1);
}

TEST_F(AdPanelTest, ItsCloseButtonEndsItEarly) {
  requestDuringAFrame([] { engine::ads::showInterstitial(0); });
  run(0.5);
  click({1176, 56});  // the close button at the top right
  world.frame(kDt);
  EXPECT_EQ(panel(), nullptr);
  EXPECT_EQ(provider->current().kind, LocalAdProvider::PanelKind::none);
  EXPECT_FLOAT_EQ(world.time.timeScale, 1);
  EXPECT_EQ(gameClicks, 0);
}

TEST_F(AdPanelTest, TheGameKeepsTheTimeScaleItChose) {
  struct Case {
    const char* name;
    float setWithTheRequest;  // after asking, in the same handler (a pause)
    float setDuringTheAdvert;  // 0: nothing
    float after;
  };
  const Case cases[] = {
      {"nothing changed", 1, 0, 1},
      {"a pause at 0 with the advert", 0, 0, 0},
      {"a pause at 0.001 with the advert", 0.001f, 0, 0.001f},
      {"resumed to 1 under the advert", 0, 1, 1},
  };
  for (const Case& c : cases) {
    world.time.timeScale = 1;
    requestDuringAFrame([&] {
      engine::ads::showInterstitial(2);
      world.time.timeScale = c.setWithTheRequest;
    });
    run(1);
    if (c.setDuringTheAdvert != 0) {
      game->step = [&] {
        world.time.timeScale = c.setDuringTheAdvert;
        game->step = nullptr;
      };
    }
    run(0.5);
    EXPECT_FLOAT_EQ(world.time.timeScale, 0) << c.name;
    run(2);
    EXPECT_EQ(panel(), nullptr) << c.name;
    EXPECT_FLOAT_EQ(world.time.timeScale, c.after) << c.name;
  }
}

TEST_F(AdPanelTest, ARewardedVideoCountsDownThenReportsItsCompletion) {
  std::vector<int> completed;
  const int id = engine::ads::subscribeVideoCompleted([&](int placement) { completed.push_back(placement); });
  requestDuringAFrame([] { engine::ads::showRewardedVideo(5); });
  std::vector<std::string> seen;
  for (int s = 0; s < 5; ++s) {
    seen.push_back(countdown());
    run(s < 4 ? 1 : 0.9);
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"Reward in 5", "Reward in 4", "Reward in 3", "Reward in 2", "Reward in 1"}));
  EXPECT_TRUE(completed.empty()) << "not before its five seconds";
  run(0.2);
  EXPECT_EQ(completed, std::vector<int>{5});
  EXPECT_EQ(panel(), nullptr);
  EXPECT_FLOAT_EQ(world.time.timeScale, 1);

  // Closed before its end: no reward.
  requestDuringAFrame([] { engine::ads::showRewardedVideo(5); });
  run(2);
  click({1176, 56});
  run(4);
  EXPECT_EQ(completed, std::vector<int>{5});
  engine::ads::unsubscribeVideoCompleted(id);
}

TEST_F(AdPanelTest, ASceneChangeUnderTheAdvertKeepsItOnScreen) {
  requestDuringAFrame([] { engine::ads::showInterstitial(1); });
  world.clearScene();
  world.frame(kDt);
  EXPECT_NE(panel(), nullptr);
  EXPECT_FLOAT_EQ(world.time.timeScale, 0);
  run(3);
  EXPECT_EQ(panel(), nullptr);
}

}  // namespace
