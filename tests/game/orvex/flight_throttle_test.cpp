// The plane's throttle lever: the "Throttle" axis and the pad's triggers move it
// between 0 and 1 at its rate, and only the player's plane has its lever read.
#include <gtest/gtest.h>

#include "engine/ui/slider.hpp"
#include "game/orvex/plane/orvex_plane_throttle.hpp"
#include "game/orvex/plane/orvex_throttle_gauge.hpp"
#include "tests/game/orvex/flight_fixture.hpp"

namespace orvex_test {
namespace {

class OrvexThrottle : public OrvexFlightTest {
 protected:
  orvex::Orvex_PlaneThrottle& lever = plane.add<orvex::Orvex_PlaneThrottle>();

  OrvexThrottle() { place(kFlyingHeight, 20, 0.5f); }

  void hold(const char* axis, float value, float seconds) {
    engine::VirtualInput::get().setAxis(axis, value);
    for (int i = 0; i < static_cast<int>(seconds / 0.02f + 0.5f); ++i) frame();
    engine::VirtualInput::get().setAxis(axis, 0);
  }
};

struct Push {
  const char* axis;
  float value, seconds;
  float lever;  // where the lever ends, from closed
};

void PrintTo(const Push& p, std::ostream* os) { *os << p.axis << " " << p.value << " for " << p.seconds << " s"; }

class OrvexThrottlePush : public OrvexThrottle, public testing::WithParamInterface<Push> {};

TEST_P(OrvexThrottlePush, MovesTheLeverAtItsRateWithinZeroAndOne) {
  const Push p = GetParam();
  lever.lever = 0;
  hold(p.axis, p.value, p.seconds);
  EXPECT_NEAR(lever.lever, p.lever, 1e-3);
  EXPECT_NEAR(controller.forwardInput, p.lever, 1e-3) << "the lever reaches the flight controller";
}

INSTANTIATE_TEST_SUITE_P(Axes, OrvexThrottlePush,
                         testing::Values(Push{"Throttle", 1, 1, 0.6f}, Push{"Throttle", 1, 3, 1},
                                         Push{"Throttle", -1, 1, 0}, Push{"Throttle", 0.5f, 1, 0.3f},
                                         Push{"Xbox R Trigger", 1, 0.5f, 0.3f},
                                         Push{"Xbox L Trigger", 1, 0.5f, 0}));

TEST_F(OrvexThrottle, TheLeverComesBackDownAndStopsClosed) {
  hold("Throttle", 1, 2);
  hold("Throttle", -1, 0.5f);
  EXPECT_NEAR(lever.lever, 0.7f, 1e-3);
  hold("Throttle", -1, 3);
  EXPECT_EQ(lever.lever, 0);
  EXPECT_EQ(controller.forwardInput, 0);
}

// A plane the player has left keeps the throttle the manager gave it (none) and its lever
// closed, whatever the axis says; handed back, it starts from a closed lever.
TEST_F(OrvexThrottle, OnlyThePlayersPlaneHasItsLeverRead) {
  orvex::Orvex_GameManager& game = manager();
  engine::SceneObject& jeep = world.create("Jeep1");
  hold("Throttle", 1, 1);
  game.player = &jeep;
  controller.PlaneForward(0);
  hold("Throttle", 1, 1);
  EXPECT_EQ(lever.lever, 0);
  EXPECT_EQ(controller.forwardInput, 0);
  game.player = &plane;
  hold("Throttle", 1, 0.5f);
  EXPECT_NEAR(lever.lever, 0.3f, 1e-3);
}

// The on-screen gauge shows the lever of the plane in hand as it moves, and a closed lever
// once the player holds something else.
TEST_F(OrvexThrottle, TheGaugeShowsTheLeverOfThePlaneInHand) {
  orvex::Orvex_GameManager& game = manager();
  game.player = &plane;
  engine::SceneObject& gaugeObject = world.create("ThrottleGauge");
  auto& gauge = gaugeObject.add<engine::Slider>();
  gauge.maxValue = 300;
  gaugeObject.add<orvex::Orvex_ThrottleGauge>();
  hold("Throttle", 1, 1);
  frame();
  EXPECT_NEAR(gauge.value, 0.6f, 0.02f);
  EXPECT_EQ(gauge.maxValue, 1) << "a lever's range, whatever the slider was made with";
  hold("Throttle", -1, 0.5f);
  frame();
  EXPECT_NEAR(gauge.value, 0.3f, 0.02f);
  engine::SceneObject& jeep = world.create("Jeep1");
  game.player = &jeep;
  frame();
  EXPECT_EQ(gauge.value, 0) << "no plane in hand";
}

}  // namespace
}  // namespace orvex_test
