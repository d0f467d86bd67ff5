// How the kits' car and motorbike templates, and the games' cars built on them,
// handle on flat ground and on the games' own ground, driven as a player drives
// them with keys (axis values 0 and ±1): that they run straight and stand still,
// how far they roll, brake and handbrake to a stop, and what a short steering tap
// does. The figures printed are the ones in docs/kits.md and docs/physics.md.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>

#include "engine/data/content.hpp"
#include "engine/data/scene_file.hpp"
#include "engine/input/virtual_input.hpp"
#include "engine/physics/rigidbody.hpp"
#include "kits/bike/bike_controller.hpp"
#include "tests/kits/kit_builders.hpp"

namespace {

using namespace engine;

constexpr float kFrame = 1.0f / 60;

struct Vehicle {
  const char* name;
  const char* file;            // a template under content/
  const char* bundle = nullptr;  // the game folder under content/ it comes from, mounted over the core
};
const Vehicle kCar{"car", "templates/kits/police_car.json"};
const Vehicle kBike{"bike", "templates/kits/motorbike.json"};
const Vehicle kVontCar{"Vont police car", "templates/vont/vehicles/police_car.json"};
const Vehicle kVontBike{"Vont motorbike", "templates/vont/vehicles/motorbike.json"};
const Vehicle kSportsCar{"sports car", "templates/kits/sports_car.json"};
const Vehicle kTruck{"truck", "templates/kits/truck.json"};
const Vehicle kJeep{"Orvex jeep", "templates/orvex/vehicles/jeep.json", "orvex"};
const Vehicle kKeldaCoupe{"Kelda coupe", "templates/kelda/vehicles/ford_mustang.json", "kelda"};
const Vehicle kKeldaSports{"Kelda sports car", "templates/kelda/vehicles/nissan_gtr.json", "kelda"};

// Where the vehicle stands: flat ground 2 km across, or a game's map at a place on it.
struct Ground {
  const char* name;
  const char* map = nullptr;     // a template under content/ (or the bundle's folder); null: flat
  const char* bundle = nullptr;
  vec3 at{0, 0.6f, -800};        // the vehicle's root
  float yaw = 0;                 // degrees; 0 faces +z
};
const Ground kFlat{"flat ground"};
// Level 1's start on the main avenue, facing north.
const Ground kVontAvenue{"Vont's main avenue", "templates/vont/city.json", nullptr, {5.25f, 0.6f, -37.5f}};
// Orvex level 1's second jeep's start, on the grass north of the apron, and the apron itself.
const Ground kOrvexJeepStart{"Orvex level 1's jeep start", "templates/orvex/map.json", "orvex", {98, 0.6f, 62}, 180};
const Ground kOrvexApron{"Orvex's apron", "templates/orvex/map.json", "orvex", {100, 0.6f, -20}, 180};

// A vehicle template on its ground, and the player's keys.
class Handling {
 public:
  explicit Handling(const Vehicle& v, const Ground& g = kFlat) {
    input.clear();
    kit_build::systems(world);
    content.setRoot(VONT_SOURCE_DIR "/content");
    if (const char* bundle = v.bundle ? v.bundle : g.bundle) {
      mounted_ = std::make_shared<DirectorySource>(std::filesystem::path(VONT_SOURCE_DIR "/content") / bundle);
      content.mount(mounted_);
    }
    SceneFiles files(content);
    std::vector<LoadError> errors;
    if (g.map) {
      auto map = files.loadTemplate(g.map, errors);
      if (!map || !map->root) {
        ADD_FAILURE() << g.map << " does not load";
        return;
      }
      world.instantiate(*map->root, vec3(0), quat(1, 0, 0, 0));
    } else {
      kit_build::flatGround(world);
    }
    auto prototype = files.loadTemplate(v.file, errors);
    if (!prototype || !prototype->root) {
      ADD_FAILURE() << v.file << " does not load";
      return;
    }
    body = world.instantiate(*prototype->root, g.at, glm::angleAxis(glm::radians(g.yaw), kUp));
    body->setActive(true);  // the games' copies wait for their manager
    car = body->get<kits::CarController>();
    bike = body->get<kits::BikeController>();
    if (car) car->controlEnabled = true;
    world.advance(1.0, kFrame);  // settle on the springs
  }
  ~Handling() {
    input.clear();
    if (mounted_) content.unmount(*mounted_);
  }

  float kmh() const { return car ? car->speed() : bike ? bike->speed() : 0; }
  vec3 at() const { return body->position(); }
  float heading() const { return signedAngle(kForward, flat(body->forward()), kUp); }
  float upright() const { return body->up().y; }
  static vec3 flat(vec3 v) { return glm::normalize(vec3(v.x, 0, v.z)); }
  void seconds(double s) { world.advance(s, kFrame); }

  // Full throttle straight ahead until `kmh`.
  bool reach(float wanted) {
    input.setAxis("Vertical", 1);
    for (double t = 0; t < 30; t += kFrame) {
      if (kmh() >= wanted) {
        input.setAxis("Vertical", 0);
        return true;
      }
      world.frame(kFrame);
    }
    return false;
  }
  // Keeps about `wanted` km/h with the throttle key, steering as `steer` says, for `s` seconds.
  void cruise(float wanted, double s, const std::function<float(double)>& steer = nullptr) {
    for (double t = 0; t < s; t += kFrame) {
      input.setAxis("Vertical", kmh() < wanted ? 1.0f : 0.0f);
      input.setAxis("Horizontal", steer ? steer(t) : 0.0f);
      world.frame(kFrame);
    }
    input.setAxis("Vertical", 0);
    input.setAxis("Horizontal", 0);
  }
  // The pedals let go of: frames until it stands (under 0.5 km/h), at most `limit` seconds.
  double untilStopped(double limit = 30) {
    double t = 0;
    while (std::abs(kmh()) > 0.5f && t < limit) world.frame(kFrame), t += kFrame;
    return t;
  }

  World world;
  Content content;
  VirtualInput& input = VirtualInput::get();
  SceneObject* body = nullptr;
  kits::CarController* car = nullptr;
  kits::BikeController* bike = nullptr;

 private:
  std::shared_ptr<DirectorySource> mounted_;
};

TEST(VehicleHandling, HeldStraightACarRunsStraight) {
  // Wheels stood on the ray test's error on large ground boxes (up to 0.3 m on a
  // 3 km one), so cars shook, crept and pulled aside: 5 m over 30 m for Orvex's
  // jeeps, onto the pavement over 80 m for Vont's car. W held for 80 m from rest.
  struct Case {
    const Vehicle& vehicle;
    const Ground& ground;
  };
  const Case cases[] = {
      {kVontCar, kFlat},   {kVontCar, kVontAvenue}, {kSportsCar, kFlat}, {kJeep, kFlat},
      {kJeep, kOrvexApron}, {kKeldaCoupe, kFlat},   {kKeldaSports, kFlat}, {kTruck, kFlat},
  };
  for (const Case& c : cases) {
    const std::string what = std::string(c.vehicle.name) + " on " + c.ground.name;
    Handling h(c.vehicle, c.ground);
    ASSERT_TRUE(h.body) << what;
    const vec3 start = h.at();
    const vec3 ahead = Handling::flat(h.body->forward());
    const vec3 side = glm::cross(kUp, ahead);
    const float heading = h.heading();
    h.input.setAxis("Vertical", 1);
    double t = 0;
    while (glm::dot(h.at() - start, ahead) < 80 && t < 20) h.world.frame(kFrame), t += kFrame;
    h.input.setAxis("Vertical", 0);
    const float across = glm::dot(h.at() - start, side);
    std::printf("  %-40s 80 m of W: %+.3f m aside, %+.2f deg\n", what.c_str(), across, h.heading() - heading);
    EXPECT_LT(t, 20) << what << " gets 80 m";
    EXPECT_LT(std::abs(across), 0.1f) << what;
    EXPECT_LT(std::abs(h.heading() - heading), 0.3f) << what;
  }
}

TEST(VehicleHandling, LeftStandingACarStaysPut) {
  // Orvex's jeeps crept sideways at 0.12 m/s where they stood. Ten seconds with no
  // keys, held by the player (controls on) and parked (controls off, as the games
  // leave every car but the player's).
  struct Case {
    const Vehicle& vehicle;
    const Ground& ground;
  };
  const Case cases[] = {
      {kJeep, kOrvexJeepStart}, {kJeep, kOrvexApron}, {kJeep, kFlat},
      {kVontCar, kVontAvenue},  {kVontCar, kFlat},    {kTruck, kFlat},
  };
  for (const Case& c : cases)
    for (bool controls : {true, false}) {
      const std::string what = std::string(c.vehicle.name) + " on " + c.ground.name + (controls ? "" : ", parked");
      Handling h(c.vehicle, c.ground);
      ASSERT_TRUE(h.body) << what;
      h.car->controlEnabled = controls;
      const vec3 start = h.at();
      // Every wheel on the ground every frame: wheels that hop in and out of
      // contact are what set a standing car creeping.
      int airborne = 0;
      for (double t = 0; t < 10; t += kFrame) {
        h.world.frame(kFrame);
        for (size_t i = 0; i < h.car->vehicle()->wheelCount(); ++i) airborne += h.car->vehicle()->wheel(i).contact ? 0 : 1;
      }
      const float moved = glm::length(h.at() - start);
      EXPECT_LT(moved, 0.03f) << what;
      EXPECT_EQ(airborne, 0) << what << ": wheel-frames off the ground";
    }
}

TEST(VehicleHandling, LettingGoOfTheThrottleStopsACarInAFewLengths) {
  // Released, the engine holds the car back: from town speed it stops in about
  // three car lengths (docs/physics.md), not the 30-35 m a player met rolling past
  // a parking bay; a car with its controls off (parked, or left by the player) rolls out.
  struct Case {
    const Vehicle& vehicle;
    float fromKmh;
    float atLeast, atMost;  // metres to a standstill
  };
  const Case cases[] = {
      {kCar, 30, 3, 8},          {kCar, 50, 12, 16},       {kCar, 80, 28, 40},
      {kVontCar, 50, 12, 16},    {kJeep, 50, 12, 16},      {kKeldaSports, 50, 12, 16},
      {kTruck, 50, 12, 18},
      // The bike is held back as the car is, so it stops where a rider who knows the car expects.
      {kBike, 30, 3, 8},         {kBike, 50, 12, 18},      {kBike, 80, 28, 42},
      {kVontBike, 50, 12, 18},
  };
  for (const Case& c : cases) {
    char what[96];
    std::snprintf(what, sizeof what, "%s from %.0f km/h", c.vehicle.name, c.fromKmh);
    Handling h(c.vehicle);
    ASSERT_TRUE(h.body) << what;
    ASSERT_TRUE(h.reach(c.fromKmh)) << what;
    const vec3 from = h.at();
    const double t = h.untilStopped();
    const float distance = glm::length(vec3(h.at().x - from.x, 0, h.at().z - from.z));
    std::printf("  %-30s coasts %5.1f m in %4.1f s\n", what, distance, t);
    EXPECT_LT(t, 30) << what << " comes to a stop";
    EXPECT_GE(distance, c.atLeast) << what;
    EXPECT_LE(distance, c.atMost) << what;
  }
}

TEST(VehicleHandling, BrakesAndHandbrakeStopACarWithinTwoLengths) {
  enum class Stop { brake, handbrake };
  struct Case {
    const Vehicle& vehicle;
    Stop how;
    float fromKmh;
    float atLeast, atMost;  // metres to a standstill
  };
  // A car is 4.4 m long: from 50 km/h the back key stops it within two lengths
  // and so does the handbrake, straight and on its wheels.
  const Case cases[] = {
      {kCar, Stop::brake, 50, 4, 9},       {kCar, Stop::handbrake, 50, 4, 13},  {kCar, Stop::brake, 90, 15, 28},
      {kVontCar, Stop::brake, 50, 4, 9},   {kJeep, Stop::brake, 50, 4, 9},      {kJeep, Stop::handbrake, 50, 4, 13},
      {kKeldaCoupe, Stop::brake, 50, 4, 9}, {kTruck, Stop::brake, 50, 6, 17},
      {kBike, Stop::brake, 50, 4, 9},      {kBike, Stop::handbrake, 50, 4, 13}, {kBike, Stop::brake, 90, 15, 28},
      {kVontBike, Stop::brake, 50, 4, 9},  {kVontBike, Stop::handbrake, 50, 4, 13},
  };
  const char* names[] = {"braking", "handbraking"};
  for (const Case& c : cases) {
    char what[96];
    std::snprintf(what, sizeof what, "%s %s from %.0f km/h", c.vehicle.name, names[static_cast<int>(c.how)], c.fromKmh);
    Handling h(c.vehicle);
    ASSERT_TRUE(h.body) << what;
    ASSERT_TRUE(h.reach(c.fromKmh)) << what;
    const vec3 from = h.at();
    if (c.how == Stop::brake) h.input.setAxis("Vertical", -1);
    if (c.how == Stop::handbrake) h.input.press("Handbrake");
    const double t = h.untilStopped();
    const float distance = glm::length(vec3(h.at().x - from.x, 0, h.at().z - from.z));
    std::printf("  %-36s %5.1f m in %4.1f s\n", what, distance, t);
    EXPECT_LT(t, 30) << what << " comes to a stop";
    EXPECT_GE(distance, c.atLeast) << what;
    EXPECT_LE(distance, c.atMost) << what;
    EXPECT_GT(h.upright(), 0.95f) << what << " stays on its wheels";
    EXPECT_LT(std::abs(h.heading()), 20) << what << " stops more or less straight";
    if (c.how == Stop::brake) {
      // Held on, the back key reverses once the vehicle has stopped.
      h.seconds(1.5);
      EXPECT_LT(h.kmh(), -3) << what << ": then reverses";
    }
  }
}

TEST(VehicleHandling, ASteeringTapAtLowSpeedTurnsTheVehicleNoticeably) {
  // Keys steer through a ramp; it must be quick enough that a 0.3 s tap while
  // creeping up to a parking bay turns the car or the bike, not only its wheels.
  struct Case {
    const Vehicle& vehicle;
    float kmh;
    float atLeast;  // degrees turned a second after the tap
  };
  const Case cases[] = {
      {kVontCar, 8, 5},  {kVontCar, 15, 10},  {kVontCar, 25, 14},
      {kVontBike, 8, 5}, {kVontBike, 15, 10}, {kVontBike, 25, 14},
  };
  for (const Case& c : cases)
    for (float sign : {1.0f, -1.0f}) {
      Handling h(c.vehicle);
      ASSERT_TRUE(h.body) << c.vehicle.name;
      ASSERT_TRUE(h.reach(c.kmh)) << c.vehicle.name;
      h.cruise(c.kmh, 0.5);
      const float before = h.heading();
      h.cruise(c.kmh, 1.3, [&](double t) { return t < 0.3 ? sign : 0.0f; });
      const float turned = (h.heading() - before) * sign;
      std::printf("  at %2.0f km/h a 0.3 s tap turns the %s %4.1f deg\n", c.kmh, c.vehicle.name, turned);
      EXPECT_GT(turned, c.atLeast) << c.vehicle.name << " at " << c.kmh << " km/h, sign " << sign;
      EXPECT_LT(turned, 40) << c.vehicle.name << " at " << c.kmh << " km/h, sign " << sign;
      EXPECT_GT(h.upright(), 0.95f) << c.vehicle.name;
    }
}

TEST(VehicleHandling, ASteeringTapAtSixtyMovesOverALaneAndStaysComposed) {
  // A 0.3 s tap of the steering key at 60 km/h turns the vehicle a little, not
  // onto the pavement; a tap the other way a second later straightens it up a
  // lane or so over: a lane change.
  struct Case {
    const Vehicle& vehicle;
    float sign;  // +1 a tap of the right key first
  };
  for (const Case c : {Case{kCar, 1}, Case{kCar, -1}, Case{kBike, 1}, Case{kBike, -1}}) {
    Handling h(c.vehicle);
    ASSERT_TRUE(h.body);
    ASSERT_TRUE(h.reach(60)) << c.vehicle.name;
    h.cruise(60, 1.0);
    const vec3 start = h.at();
    const float startHeading = h.heading();
    const vec3 startRight = glm::cross(kUp, Handling::flat(h.body->forward()));
    const std::string what = std::string(c.vehicle.name) + (c.sign > 0 ? " right" : " left");
    // One tap, then hands off for a second.
    h.cruise(60, 1.3, [&](double t) { return t < 0.3 ? c.sign : 0.0f; });
    const float turned = (h.heading() - startHeading) * c.sign;
    // The tap back.
    h.cruise(60, 2.0, [&](double t) { return t < 0.3 ? -c.sign : 0.0f; });
    const vec3 d = h.at() - start;
    const float across = glm::dot(d, startRight) * c.sign;  // positive: towards the first tap's side
    const float after = std::abs(h.heading() - startHeading);
    std::printf("  %-10s at 60 km/h: one 0.3 s tap turns %4.1f deg; tap back: %4.1f m over, %4.1f deg off, %4.1f km/h\n",
                what.c_str(), turned, across, after, h.kmh());
    EXPECT_GT(turned, 1.5f) << what << " a tap turns it";
    EXPECT_LT(turned, 12) << what << " a tap is no swerve";
    EXPECT_GT(across, 1.0f) << what;
    EXPECT_LT(across, 6) << what << " about a lane";
    EXPECT_LT(after, 6) << what << " straight again";
    EXPECT_GT(h.upright(), 0.95f) << what;
    EXPECT_GT(h.kmh(), 45) << what << " keeps its speed";
  }
}

TEST(VehicleHandling, TheHandbrakeSwingsTheCarRoundInAFullLockTurn) {
  // At 40 km/h on full lock, the handbrake lets the rear step out: the car turns
  // faster than on the steering alone while it scrubs off its speed.
  float turned[2] = {0, 0};
  for (int handbrake = 0; handbrake < 2; ++handbrake) {
    Handling h(kCar);
    ASSERT_TRUE(h.reach(40));
    const float h0 = h.heading();
    h.input.setAxis("Horizontal", 1);
    if (handbrake) h.input.press("Handbrake");
    h.seconds(0.65);
    turned[handbrake] = h.heading() - h0;
    EXPECT_GT(h.upright(), 0.95f) << "handbrake " << handbrake;
    if (handbrake) {
      EXPECT_LT(h.kmh(), 25) << "scrubs off speed";
    }
  }
  std::printf("  car on full lock from 40 km/h, 0.65 s: %.0f deg, %.0f deg with the handbrake\n", turned[0], turned[1]);
  EXPECT_GT(turned[1], turned[0] + 3);
}

}  // namespace
