// The flight HUD on a real plane in the air: the horizon line tilts against the
// bank and drops as the nose rises, the read-outs follow the height above the
// ground, the airspeed and the throttle, and the buttons it stands in for are
// hidden only while it shows.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/rigidbody.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_rect.hpp"
#include "kits/plane/attitude.hpp"
#include "kits/plane/flight_hud.hpp"
#include "tests/kits/kit_builders.hpp"

namespace {

using namespace engine;

constexpr float kFrame = 1.0f / 60;

class FlightHudTest : public ::testing::Test {
 protected:
  World world;
  kits::AeroplaneController* plane = nullptr;
  SceneObject* canvas = nullptr;
  SceneObject* instruments = nullptr;
  kits::FlightHud* hud = nullptr;
  Image* horizon = nullptr;
  Text *altitude = nullptr, *speed = nullptr, *throttle = nullptr;
  Slider* throttleBar = nullptr;

  void SetUp() override {
    kit_build::systems(world);
    kit_build::flatGround(world, 2000);
    plane = &kit_build::placePlane(world, vec3(0, 0, 0));
    canvas = &world.create("Canvas");
    canvas->add<Canvas>();
    instruments = &world.create("PlaneControls", canvas);
    instruments->setActive(false);
    auto& line = world.create("Horizon", instruments);
    line.add<UiRect>().size = vec2(520, 3);
    horizon = &line.add<Image>();
    altitude = &world.create("Altitude", instruments).add<Text>();
    speed = &world.create("Speed", instruments).add<Text>();
    throttle = &world.create("Throttle", instruments).add<Text>();
    throttleBar = &world.create("ThrottleBar", instruments).add<Slider>();
    hud = &instruments->add<kits::FlightHud>();
    hud->plane = plane;
    hud->horizon = horizon;
    hud->altitudeText = altitude;
    hud->speedText = speed;
    hud->throttleText = throttle;
    hud->throttleBar = throttleBar;
  }

  // The plane `height` metres up, flying at `airspeed` along its nose, which
  // points `climb` degrees up with the wings banked `bank` degrees (right wing down).
  void flyAt(float height, float climb, float bank, float airspeed, float throttleSetting) {
    const float c = glm::radians(climb), b = glm::radians(bank);
    const vec3 nose(0, std::sin(c), std::cos(c));
    const vec3 levelRight(1, 0, 0);
    const vec3 up = glm::normalize(glm::cross(nose, levelRight)) * std::cos(b) + levelRight * std::sin(b);
    SceneObject& body = plane->object();
    body.setPosition(vec3(0, height, 0));
    body.setRotation(lookRotation(nose, up));
    plane->rigidbody->setVelocity(nose * airspeed);
    plane->rigidbody->setAngularVelocity(vec3(0));
    plane->throttle = throttleSetting;
    plane->move(0, 0, 0, throttleSetting, false);
    instruments->setActive(true);
    for (int i = 0; i < 3; ++i) world.frame(kFrame);  // a physics step or two: the plane measures its speed
  }
  float horizonShift() const { return horizon->object().get<UiRect>()->position.y; }
};

TEST_F(FlightHudTest, TheHorizonTiltsAgainstTheBankAndDropsAsTheNoseRises) {
  struct Case {
    const char* name;
    float climb, bank;
    float rotation, shift;  // the horizon's turn on the screen (clockwise) and its drop below the middle
  };
  const Case cases[] = {
      {"level", 0, 0, 0, 0},
      {"banked 30 degrees right", 0, 30, -30, 0},
      {"banked 30 degrees left", 0, -30, 30, 0},
      {"climbing 10 degrees", 10, 0, 0, 40},
      {"diving 10 degrees", -10, 0, 0, -40},
      {"a steep climb keeps the line on the instrument", 60, 0, 0, 140},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    flyAt(100, c.climb, c.bank, 50, 0.8f);
    EXPECT_NEAR(kits::bankDegrees(plane->object()), c.bank, 0.5f);
    EXPECT_NEAR(horizon->rotation, c.rotation, 0.5f);
    EXPECT_NEAR(horizonShift(), c.shift, 2.0f);
  }
}

TEST_F(FlightHudTest, TheReadoutsFollowHeightSpeedAndThrottle) {
  struct Case {
    float height, airspeed, throttle;
    const char *altitude, *speed, *percent;
  };
  const Case cases[] = {
      {100, 50, 0.5f, "100 m", "180 km/h", "50 %"},
      {240, 62.5f, 1, "240 m", "225 km/h", "100 %"},
      {30, 25, 0, "30 m", "90 km/h", "0 %"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.altitude);
    flyAt(c.height, 0, 0, c.airspeed, c.throttle);
    EXPECT_EQ(altitude->text, c.altitude);
    EXPECT_EQ(speed->text, c.speed);
    EXPECT_EQ(throttle->text, c.percent);
    EXPECT_NEAR(throttleBar->normalized(), c.throttle, 0.01f);
  }
}

// Past the ground's edge (out over the open sea) nothing lies below within reach: the
// height read is the height above the world's zero level, not a made-up 1000 m.
TEST_F(FlightHudTest, WithNoGroundBelowTheHeightIsAboveTheZeroLevel) {
  flyAt(60, 0, 0, 50, 0.5f);
  plane->object().setPosition(vec3(1500, 60, 0));
  world.frame(kFrame);
  EXPECT_EQ(altitude->text, "60 m");
}

TEST_F(FlightHudTest, WithNoPlaneTheInstrumentsAreLeftAsTheyAre) {
  hud->plane = nullptr;  // and no game manager names an active player
  altitude->text = "--";
  instruments->setActive(true);
  world.frame(kFrame);
  EXPECT_EQ(altitude->text, "--");
  EXPECT_EQ(horizon->rotation, 0);
}

TEST_F(FlightHudTest, HidesTheButtonsItStandsInForOnlyWhileItShows) {
  SceneObject& siren = world.create("SirenSlot", canvas);
  SceneObject& alreadyHidden = world.create("Hidden", canvas);
  alreadyHidden.setActive(false);
  hud->hiddenWhileFlying = {&siren, &alreadyHidden};
  instruments->setActive(true);
  EXPECT_FALSE(siren.activeSelf());
  instruments->setActive(false);
  EXPECT_TRUE(siren.activeSelf());
  EXPECT_FALSE(alreadyHidden.activeSelf()) << "what was hidden before stays hidden";
}

}  // namespace
