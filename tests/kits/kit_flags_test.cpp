// The flags and operations the games rely on: input on/off switches, cameras
// that find the running game's player, the bad-input rule, minimap markers
// and damage by name.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/input/virtual_input.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/ui_rect.hpp"
#include "kits/bike/bike_camera.hpp"
#include "kits/bike/bike_controller.hpp"
#include "kits/camera/smooth_follow.hpp"
#include "kits/car/car_camera.hpp"
#include "kits/character/third_person_character.hpp"
#include "kits/character/third_person_user_control.hpp"
#include "kits/common/active_player.hpp"
#include "kits/minimap/minimap.hpp"
#include "kits/minimap/minimap_marker.hpp"
#include "kits/weapons/damage_receiver.hpp"
#include "tests/kits/kit_builders.hpp"

namespace {

using namespace engine;

// Runs vehicles, a character, follow cameras, a minimap and damage receivers in a small world and
// checks what game code can see of them. The fixture gives each test a fresh world with physics,
// input and flat ground, plus a log sink that gathers error lines. Tests build an object tree, let
// simulated time pass so the components run, then read flags, positions or targets. The virtual
// input is shared by the whole process, so it is cleared before and after each test. Manager
// stands in for a game's manager: cameras get their player from whatever its reference holds at
// that moment, null included.
class Manager : public Behaviour, public kits::ActivePlayerSource {
 public:
  Ref<SceneObject> player;
  SceneObject* activePlayerObject() override { return player.get(); }
};

class KitFlags : public ::testing::Test {
 protected:
  World world;
  VirtualInput& input = VirtualInput::get();
  std::vector<std::string> errors;
  int sink = 0;
  void SetUp() override {
    input.clear();
    kit_build::systems(world);
    kit_build::flatGround(world);
    // The sink's lambda holds this fixture's address, so the id is kept for TearDown to remove it
    // before the fixture is destroyed.
    sink = log::addSink([this](log::Level l, std::string_view text) {
      // Only error lines are kept, so warnings and chatter do not upset the exact count in the
      // missing-parts test. The view is copied into a string because it need not outlive the call.
      if (l == log::Level::error) errors.emplace_back(text);
    });
  }
  void TearDown() override {
    log::removeSink(sink);
    input.clear();
  }
  // Builds the tree detached and adopts it last, so the controller enters the world with its body,
  // box and both wheels already in place.
  SceneObject& bike(vec3 at) {
    auto tree = std::make_unique<SceneObject>("Bike");
    auto& rb = tree->add<Rigidbody>();
    rb.mass = 250;
    auto& box = tree->add<BoxCollider>();
    box.size = vec3(0.5f, 0.8f, 1.9f);
    box.center = vec3(0, 0.5f, 0);
    for (float z : {0.7f, -0.7f}) {
      auto wheel = std::make_unique<SceneObject>(z > 0 ? "Front" : "Rear");
      wheel->setLocalPosition(vec3(0, 0, z));
      auto& w = wheel->add<kits::CarWheel>();
      w.radius = 0.33f;
      World::attachDetached(*tree, std::move(wheel));
    }
    // The wheel centres sit at the root's height, so 0.34 m with a 0.33 m radius starts the tyres
    // 1 cm clear of the ground.
    tree->setPosition(at + vec3(0, 0.34f, 0));
    tree->add<kits::BikeController>();
    return world.adopt(std::move(tree));
  }
  SceneObject& walker(vec3 at) {
    auto tree = std::make_unique<SceneObject>("Robot");
    tree->add<Rigidbody>().mass = 80;
    auto& capsule = tree->add<CapsuleCollider>();
    capsule.height = 1.8f;
    capsule.radius = 0.35f;
    // Half of the 1.8 m height puts the capsule's bottom at the root, so `at` is where the feet
    // stand.
    capsule.center = vec3(0, 0.9f, 0);
    tree->add<kits::ThirdPersonCharacter>();
    tree->add<kits::ThirdPersonUserControl>();
    tree->setPosition(at);
    return world.adopt(std::move(tree));
  }
};

TEST_F(KitFlags, BikeRidesUprightAndActiveControlOffTakesNoInput) {
  auto& b = *bike(vec3(0)).get<kits::BikeController>();
  // A second without input lets the bike settle on its wheels before the ride is measured.
  world.advance(1.0, 0.02f);
  input.setAxis("Vertical", 1);
  input.setAxis("Horizontal", 0.5f);
  world.advance(4.0, 0.02f);
  EXPECT_GT(b.speed(), 30);
  EXPECT_GT(b.object().up().y, 0.9f) << "stays up";
  EXPECT_GT(b.lean(), 3) << "leans into a right turn";
  // Both axes stay held from here on, so the loss of speed shows that the controller ignores them,
  // not that the input went away.
  b.activeControl = false;
  const float riding = b.speed();
  world.advance(1.0, 0.02f);
  EXPECT_LT(b.speed(), riding);
  EXPECT_GT(b.speed(), riding * 0.5f) << "rolls out";
  EXPECT_GT(b.object().up().y, 0.9f);
}

TEST_F(KitFlags, HorizontalInputFlagClearReadsZero) {
  SceneObject& robot = walker(vec3(0));
  auto& control = *robot.get<kits::ThirdPersonUserControl>();
  world.advance(0.5, 0.02f);
  input.setAxis("Horizontal", 1);
  input.setAxis("Vertical", 1);
  // Both axes are at 1; clearing this flag must silence the sideways one alone, so the robot still
  // walks along +z.
  control.horizontalInput = false;
  world.advance(1.0, 0.02f);
  EXPECT_EQ(control.horizontal(), 0);
  EXPECT_GT(control.vertical(), 0.5f);
  EXPECT_NEAR(robot.position().x, 0, 0.05f) << "walks straight on";
  EXPECT_GT(robot.position().z, 1);
  control.horizontalInput = true;
  world.advance(0.5, 0.02f);
  EXPECT_GT(control.horizontal(), 0.5f);
}

TEST_F(KitFlags, CharacterRunsJumpsAndLands) {
  SceneObject& robot = walker(vec3(0));
  auto& character = *robot.get<kits::ThirdPersonCharacter>();
  robot.get<kits::ThirdPersonUserControl>()->setEnabled(false);  // driven directly here
  world.advance(0.5, 0.02f);
  EXPECT_TRUE(character.onGround());
  // Called once, yet the robot is expected to cover more than 5 m in the next two seconds: a move
  // stays in force until another replaces it.
  character.move(vec3(1, 0, 0), false, false);
  world.advance(2.0, 0.02f);
  EXPECT_GT(robot.forward().x, 0.95f) << "turned to face the move";
  EXPECT_GT(robot.position().x, 5);
  // The zero vector ends the run, and the last argument asks for the jump.
  character.move(vec3(0), false, true);
  world.advance(0.2, 0.02f);
  EXPECT_FALSE(character.onGround());
  EXPECT_GT(robot.position().y, 0.4f);
  world.advance(2.0, 0.02f);
  EXPECT_TRUE(character.onGround());
}

TEST_F(KitFlags, CamerasFollowTheManagersActivePlayer) {
  auto& a = kit_build::placeCar(world, kit_build::carTree("CarA"), vec3(0));
  auto& b = kit_build::placeCar(world, kit_build::carTree("CarB"), vec3(10, 0, 0));
  auto& manager = world.create("Manager").add<Manager>();
  auto& carCam = world.create("CarCam").add<kits::CarCamera>();
  auto& bikeCam = world.create("BikeCam").add<kits::BikeCamera>();
  // The second pass matters most: the cameras already hold the first car and must switch to the
  // other one when asked again.
  for (SceneObject* player : {&a.object(), &b.object()}) {
    manager.player = player;
    carCam.setCar();
    bikeCam.newTarget();
    EXPECT_EQ(carCam.target.get(), player);
    EXPECT_EQ(bikeCam.target.get(), player);
    world.advance(0.5, 0.02f);
    EXPECT_LT(glm::distance(carCam.object().position(), player->position()), 10) << "camera went to the car";
    // In the player's own space +z is forward, so a negative z means behind, whichever way the car
    // faces.
    EXPECT_LT(player->inverseTransformPoint(carCam.object().position()).z, 0) << "behind it";
  }
  manager.player = nullptr;
  carCam.setCar();
  EXPECT_EQ(carCam.target.get(), nullptr);
  world.advance(0.1, 0.02f);  // an empty target is fine
}

// Unlike the test above, nothing calls setCar or newTarget here: the rigs must pick up the player
// by themselves as time passes.
TEST_F(KitFlags, FollowRigsWithoutATargetTakeTheActivePlayer) {
  auto& car = kit_build::placeCar(world, kit_build::carTree("Car"), vec3(0));
  auto& manager = world.create("Manager").add<Manager>();
  auto& carCam = world.create("CarCam").add<kits::CarCamera>();
  auto& bikeCam = world.create("BikeCam").add<kits::BikeCamera>();
  auto& follow = world.create("Follow").add<kits::SmoothFollow>();
  world.advance(0.1, 0.02f);
  EXPECT_EQ(carCam.target.get(), nullptr) << "no player yet";
  manager.player = &car.object();
  world.advance(0.1, 0.02f);
  EXPECT_EQ(carCam.target.get(), &car.object());
  EXPECT_EQ(bikeCam.target.get(), &car.object());
  EXPECT_EQ(follow.target.get(), &car.object());
  auto& other = world.create("Other");
  // The manager still names the car, so this shows that the search fills only an empty target.
  follow.target = &other;
  world.advance(0.1, 0.02f);
  EXPECT_EQ(follow.target.get(), &other) << "a target of its own is kept";
}

TEST_F(KitFlags, MissingPartsGiveOneErrorAndAnInertKit) {
  struct Case {
    const char* name;
    std::function<bool()> build;  // returns the kit's inert flag
    const char* says;
  };
  // Each case is a function so that its kit is built inside the loop, after the error list is
  // cleared. The inert flag is read straight after adoption, before any time passes.
  const Case cases[] = {
      {"car without a body", [&] { return kit_build::placeCar(world, kit_build::carTree("C1", false), vec3(0)).inert(); },
       "Rigidbody"},
      {"car with three wheels",
       [&] { return kit_build::placeCar(world, kit_build::carTree("C2", true, 3), vec3(20, 0, 0)).inert(); }, "four CarWheel"},
      {"bike without wheels",
       [&] {
         auto t = std::make_unique<SceneObject>("B1");
         t->add<Rigidbody>();
         t->add<kits::BikeController>();
         return world.adopt(std::move(t)).get<kits::BikeController>()->inert();
       },
       "two CarWheel"},
      {"character without a capsule",
       [&] {
         auto t = std::make_unique<SceneObject>("R1");
         t->add<Rigidbody>();
         t->add<kits::ThirdPersonCharacter>();
         return world.adopt(std::move(t)).get<kits::ThirdPersonCharacter>()->inert();
       },
       "CapsuleCollider"},
      {"plane without a body",
       [&] {
         auto t = std::make_unique<SceneObject>("P1");
         t->add<kits::AeroplaneController>();
         return world.adopt(std::move(t)).get<kits::AeroplaneController>()->inert();
       },
       "Rigidbody"},
  };
  // Held throughout, so the inert kits also run with a live throttle.
  input.setAxis("Vertical", 1);
  for (const Case& c : cases) {
    errors.clear();
    EXPECT_TRUE(c.build()) << c.name;
    world.advance(0.2, 0.02f);
    // Kits from earlier cases remain in the world, so a count of one also shows that they do not
    // repeat their error while time goes on. The assert guards the reads of errors[0] below.
    ASSERT_EQ(errors.size(), 1u) << c.name;
    EXPECT_NE(errors[0].find(c.says), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("stays inert"), std::string::npos) << errors[0];
  }
}

TEST_F(KitFlags, MinimapMarkersShowHideAndRemove) {
  SceneObject& canvas = world.create("Canvas");
  canvas.add<Canvas>();
  SceneObject& mapObject = world.create("Map", &canvas);
  mapObject.add<UiRect>().size = vec2(200, 200);
  auto& map = mapObject.add<kits::Minimap>();
  map.range = 100;
  // With the map fixed, the icon's place depends only on the world offset and not on the player's
  // heading.
  map.rotateWithTarget = false;
  SceneObject& player = world.create("Player");
  map.setTarget(&player);
  SceneObject& enemy = world.create("Enemy");
  enemy.setPosition(vec3(50, 0, 0));
  auto& marker = enemy.add<kits::MinimapMarker>();
  world.frame(0.02f);
  vec2 place;
  ASSERT_TRUE(map.iconPlace(marker, &place));
  // The 200-wide map has 100 from centre to edge for a range of 100 m, so an enemy 50 m along +x
  // lands at 50 / 100 * 100 = 50.
  EXPECT_NEAR(place.x, 50, 0.5f) << "half the range is half way to the edge";
  EXPECT_NEAR(place.y, 0, 0.5f);
  EXPECT_EQ(map.drawnIcons(), 1u);

  marker.hide();
  world.frame(0.02f);
  EXPECT_FALSE(marker.shown());
  EXPECT_EQ(map.drawnIcons(), 0u);
  marker.show();
  world.frame(0.02f);
  EXPECT_EQ(map.drawnIcons(), 1u);
  marker.remove();
  world.frame(0.02f);
  world.frame(0.02f);
  EXPECT_EQ(enemy.get<kits::MinimapMarker>(), nullptr);
  EXPECT_EQ(map.drawnIcons(), 0u);
  EXPECT_EQ(mapObject.childCount(), 0u) << "its icon went too";
}

TEST_F(KitFlags, DamageByNameReachesEveryReceiverWithTheTruncatedAmount) {
  SceneObject& traffic = world.create("Traffic");
  // The effects start inactive as named children of the damaged object, so an active one later
  // means that a receiver switched it on.
  for (const char* effect : {"Smoke", "Fire", "Explosion"}) world.create(effect, &traffic).setActive(false);
  auto& first = traffic.add<kits::DamageReceiver>();
  auto& second = traffic.add<kits::DamageReceiver>();
  second.health = 40;
  world.frame(0.02f);
  // The cast cuts 30.9 to 30, which both receivers take in full: 100 - 30 = 70 for the first and
  // 40 - 30 = 10 for the second.
  kits::sendDamage(traffic, static_cast<int>(30.9f));
  EXPECT_EQ(first.health, 70);
  EXPECT_EQ(second.health, 10);
  EXPECT_FALSE(first.smoking());
  EXPECT_TRUE(second.burning());
  // The first drops from 70 to 45 and begins to smoke. The second has only 10 left, so 25 wrecks
  // it and its health stops at 0 instead of going to -15.
  kits::sendDamage(traffic, 25);
  EXPECT_TRUE(first.smoking());
  EXPECT_TRUE(traffic.find("Smoke")->activeSelf());
  EXPECT_TRUE(second.wrecked());
  EXPECT_EQ(second.health, 0);
  kits::sendDamage(traffic, 100);
  EXPECT_TRUE(first.wrecked());
  EXPECT_TRUE(traffic.find("Explosion")->activeSelf());
  SceneObject& bystander = world.create("Wall");
  kits::sendDamage(bystander, 10);  // nothing to hurt: nothing happens
}

}  // namespace
