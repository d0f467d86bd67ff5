// How the kit's car and motorbike templates handle on flat ground, driven as a
// player drives them with keys (axis values 0 and ±1, through the virtual
// inputs' smoothing): how far they roll, brake and handbrake to a stop from
// town speed, and what a short steering tap at speed does. The figures printed
// are the ones in docs/kits.md.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>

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
  const char* file;  // a template under content/
};
const Vehicle kCar{"car", "templates/kits/police_car.json"};
const Vehicle kBike{"bike", "templates/kits/motorbike.json"};

// A vehicle template on a 2 km flat ground, and the player's keys.
class Handling {
 public:
  explicit Handling(const Vehicle& v) {
    input.clear();
    kit_build::systems(world);
    kit_build::flatGround(world);
    content.setRoot(VONT_SOURCE_DIR "/content");
    SceneFiles files(content);
    std::vector<LoadError> errors;
    auto prototype = files.loadTemplate(v.file, errors);
    if (!prototype || !prototype->root) {
      ADD_FAILURE() << v.file << " does not load";
      return;
    }
    body = world.instantiate(*prototype->root, vec3(0, 0.4f, -800), quat(1, 0, 0, 0));
    car = body->get<kits::CarController>();
    bike = body->get<kits::BikeController>();
    world.advance(1.0, kFrame);  // settle on the springs
  }
  ~Handling() { input.clear(); }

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

  World world;
  Content content;
  VirtualInput& input = VirtualInput::get();
  SceneObject* body = nullptr;
  kits::CarController* car = nullptr;
  kits::BikeController* bike = nullptr;
};

TEST(VehicleHandling, StopsFromTownSpeedWithinTheirDistances) {
  enum class Stop { coast, brake, handbrake };
  struct Case {
    const Vehicle& vehicle;
    Stop how;
    float atLeast, atMost;  // metres from 50 km/h to a standstill
  };
  // A car is 4.4 m long: brakes stop it within two lengths, the handbrake within
  // three, and letting go of the throttle slows it to a stop in a street's length
  // rather than the 50-100 m of a car in neutral.
  const Case cases[] = {
      {kCar, Stop::coast, 15, 45},   {kCar, Stop::brake, 4, 9},   {kCar, Stop::handbrake, 4, 13},
      {kBike, Stop::coast, 15, 45},  {kBike, Stop::brake, 4, 9},  {kBike, Stop::handbrake, 4, 13},
  };
  const char* names[] = {"coasting", "braking", "handbraking"};
  for (const Case& c : cases) {
    Handling h(c.vehicle);
    ASSERT_TRUE(h.body);
    ASSERT_TRUE(h.reach(50)) << c.vehicle.name;
    const vec3 from = h.at();
    if (c.how == Stop::brake) h.input.setAxis("Vertical", -1);
    if (c.how == Stop::handbrake) h.input.press("Handbrake");
    double t = 0;
    while (std::abs(h.kmh()) > 0.5f && t < 30) h.world.frame(kFrame), t += kFrame;
    // Held on: the brake must not turn into reverse once stopped.
    h.input.setAxis("Vertical", 0);
    const float distance = glm::length(vec3(h.at().x - from.x, 0, h.at().z - from.z));
    std::printf("  %-4s %-11s from 50 km/h: %5.1f m in %4.1f s\n", c.vehicle.name, names[static_cast<int>(c.how)],
                distance, t);
    const std::string what = std::string(c.vehicle.name) + " " + names[static_cast<int>(c.how)];
    EXPECT_LT(t, 30) << what << " comes to a stop";
    EXPECT_GE(distance, c.atLeast) << what;
    EXPECT_LE(distance, c.atMost) << what;
    EXPECT_GT(h.upright(), 0.95f) << what << " stays on its wheels";
    EXPECT_LT(std::abs(h.heading()), 20) << what << " stops more or less straight";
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
