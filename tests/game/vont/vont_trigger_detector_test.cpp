// The player's trigger detector on real volumes: rings as sub-objectives, doors,
// the transformation zones' buttons and crashes into "Destroy".

#include <memory>
#include <ostream>

#include "engine/anim/animator.hpp"
#include "engine/audio/audio_source.hpp"
#include "game/vont/vont_trigger_detector.hpp"
#include "kits/minimap/minimap_marker.hpp"
#include "tests/game/vont/vont_mission_scene.hpp"
#include "tests/support/case_names.hpp"

namespace vont_test {
namespace {

using engine::SceneObject;
using engine::vec3;

const vec3 kAway{-20, 0, 0};

// A door leaf: states "Closed" and "Open", switched by the triggers "OpenDoor" and "CloseDoor".
engine::AnimControllerRef doorAnimation() {
  auto c = std::make_shared<engine::AnimController>();
  c->parameters = {{"OpenDoor", engine::AnimParameter::Type::trigger, 0},
                   {"CloseDoor", engine::AnimParameter::Type::trigger, 0}};
  engine::AnimLayerInfo layer;
  layer.states = {{"Closed", nullptr, 1}, {"Open", nullptr, 1}};
  // Transitions name states and parameters by their position in the lists above: this one goes to
  // state 1, "Open", on parameter 0, "OpenDoor", and the next to state 0, "Closed", on parameter
  // 1. Reordering either list means changing these indices too.
  layer.transitions.push_back({-1, 1, {{0, engine::AnimCondition::Kind::trigger, 0}}, 0, -1});
  layer.transitions.push_back({-1, 0, {{1, engine::AnimCondition::Kind::trigger, 0}}, 0, -1});
  c->layers.push_back(layer);
  return c;
}

class TriggerDetectorTest : public VontMissionScene {
 protected:
  // The player's form for the level, with the detector on it.
  SceneObject& form(Kind kind, const char* tag) {
    SceneObject& v = solid(kind, "Form", kAway, tag);
    // Kinematic, so the form moves only when a test sets its position; the crash test turns this
    // off to drive it by velocity.
    v.get<engine::Rigidbody>()->isKinematic = true;
    v.add<vont::Vont_TriggerDetector>();
    return v;
  }
  // Builds the level around the player, starts it and runs 0.6 s, which is 30 frames, before
  // checking that the form is active. A failed ASSERT returns from this helper only, so the
  // calling test would still go on.
  void playAs(SceneObject& player, int objectives = 2) {
    level(objectives, {&player});
    start(0);
    seconds(0.6);
    ASSERT_TRUE(player.activeSelf());
  }
};

TEST_F(TriggerDetectorTest, RingsCountAsSubObjectivesOneSecondAfterEachPass) {
  auto& car = form(Kind::car, "Player");
  // Level and start are called separately here rather than through playAs, because the rings have
  // to be placed between the two.
  level(2, {&car});
  SceneObject& course = objective(0, 0);
  std::vector<engine::Ref<SceneObject>> rings;
  for (int i = 0; i < 2; ++i) {
    auto& ring = zone("Ring" + std::to_string(i), vec3(10.0f * (i + 1), 0, 0), vec3(3), "Rings", &course);
    ring.add<engine::AudioSource>().playOnAwake = false;
    ring.add<kits::MinimapMarker>();
    // Only the first ring starts active; the second has to be brought up by passing the first.
    ring.setActive(i == 0);
    // Held as Ref because a passed ring is destroyed: the Ref then tests false, where a plain
    // pointer would dangle.
    rings.emplace_back(&ring);
  }
  start(0);

  car.setPosition(vec3(10, 0, 0));
  frames(1);
  EXPECT_FALSE(rings[0]) << "the ring is removed as it is passed";
  EXPECT_FALSE(rings[1]->activeSelf());
  // Together with the frame above this makes 46 frames, or 0.92 s since the pass; the 0.2 s that
  // follow bring it to 1.12 s, so the two checks bracket the one-second delay.
  seconds(0.9);
  EXPECT_FALSE(rings[1]->activeSelf());
  seconds(0.2);
  EXPECT_TRUE(rings[1]->activeSelf()) << "the next ring comes up a second later";
  // One ring of two is passed, so the objective itself does not count yet; it does a second after
  // the last ring.
  EXPECT_EQ(manager->objCount, 0);

  car.setPosition(vec3(20, 0, 0));
  frames(1);
  EXPECT_FALSE(rings[1]);
  seconds(1.1);
  EXPECT_EQ(manager->objCount, 1);
}

TEST_F(TriggerDetectorTest, DoorsOpenWhileThePlayerStandsInThemAndCloseWhenItLeaves) {
  auto& robot = form(Kind::robot, "CharPlayer");
  playAs(robot);
  auto& door = zone("Gate", vec3(10, 0, 0), vec3(4), "Door");
  std::vector<engine::Animator*> leaves;
  for (const char* name : {"Left", "Right"}) {
    auto& a = world.create(name, &door).add<engine::Animator>();
    a.controller = doorAnimation();
    leaves.push_back(&a);
  }
  auto* detector = robot.get<vont::Vont_TriggerDetector>();
  // The second pass shows that leaving re-arms the detector: doorOnce is false while the door is
  // held open and true again afterwards, and the door must open once more.
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass);
    robot.setPosition(vec3(10, 0, 0));
    frames(3);
    EXPECT_FALSE(detector->doorOnce);
    for (auto* leaf : leaves) EXPECT_EQ(leaf->currentState(), "Open");
    robot.setPosition(kAway);
    frames(2);
    EXPECT_TRUE(detector->doorOnce);
    for (auto* leaf : leaves) EXPECT_EQ(leaf->currentState(), "Closed");
  }
}

TEST_F(TriggerDetectorTest, ADoorWithoutItsTwoLeavesIsIgnored) {
  auto& robot = form(Kind::robot, "CharPlayer");
  playAs(robot);
  auto& door = zone("Gap", vec3(10, 0, 0), vec3(4), "Door");
  // One child instead of two, and without an Animator. doorOnce staying true shows that the
  // detector did not take this door as opened.
  world.create("OnlyLeaf", &door);
  robot.setPosition(vec3(10, 0, 0));
  frames(3);
  EXPECT_TRUE(robot.get<vont::Vont_TriggerDetector>()->doorOnce);
}

struct ZoneCase {
  const char* name;
  Kind kind;
  const char* zoneTag;
  int shownButton;  // index into {carToRob, bikeToRob, robToCar, robToBike}; -1 none
};

void PrintTo(const ZoneCase& c, std::ostream* os) {
  PrintTo(c.kind, os);
  *os << " in \"" << c.zoneTag << "\": ";
  if (c.shownButton < 0)
    *os << "no button shows";
  else
    *os << "button " << c.shownButton << " shows";
}

class TransformationZones : public TriggerDetectorTest, public ::testing::WithParamInterface<ZoneCase> {};

TEST_P(TransformationZones, StandingInAZoneShowsItsButtonAndLeavingHidesIt) {
  const ZoneCase& c = GetParam();
  auto& player = form(c.kind, c.kind == Kind::robot ? "CharPlayer" : "Player");
  playAs(player);
  // The order here has to match the indices in ZoneCase::shownButton.
  const std::vector<engine::Ref<SceneObject>> buttons = {manager->carToRobBtn, manager->bikeToRobBtn,
                                                         manager->robToCarBtn, manager->robToBikeBtn};
  // All four are hidden first, so a button seen later was shown by the zone.
  for (auto& b : buttons) b->setActive(false);
  zone("Zone", vec3(10, 0, 0), vec3(4), c.zoneTag);
  player.setPosition(vec3(10, 0, 0));
  frames(3);
  // Each button is checked, not just the expected one, so an extra button fails the case too. With
  // shownButton at -1 no index matches and all four must stay hidden.
  for (size_t i = 0; i < buttons.size(); ++i)
    EXPECT_EQ(buttons[i]->activeSelf(), static_cast<int>(i) == c.shownButton) << "button " << i;
  player.setPosition(kAway);
  frames(2);
  for (auto& b : buttons) EXPECT_FALSE(b->activeSelf());
}

// The last two cases put a form into a zone meant for the other direction, where no button may
// appear.
INSTANTIATE_TEST_SUITE_P(
    Zones, TransformationZones,
    ::testing::Values(ZoneCase{"RobotAtRobToCar", Kind::robot, "RobToCarTransform", 2},
                      ZoneCase{"RobotAtRobToBike", Kind::robot, "RobToBikeTransform", 3},
                      ZoneCase{"CarAtToRobot", Kind::car, "ToRobotTransform", 0},
                      ZoneCase{"BikeAtToRobot", Kind::bike, "ToRobotTransform", 1},
                      ZoneCase{"CarAtRobToCar", Kind::car, "RobToCarTransform", -1},
                      ZoneCase{"RobotAtToRobot", Kind::robot, "ToRobotTransform", -1}),
    testing_support::ByName());

TEST_F(TriggerDetectorTest, CrashingIntoDestroyCostsOneHundredFiftyHealth) {
  auto& car = form(Kind::car, "Player");
  manager->playerHealth = 500;
  playAs(car);
  // Made dynamic so that the velocities set below drive the car into the obstacles as real
  // collisions.
  car.get<engine::Rigidbody>()->isKinematic = false;
  auto& wall = world.create("Wall");
  wall.tag = "Destroy";
  wall.setPosition(kAway + vec3(3, 0, 0));
  wall.add<engine::BoxCollider>().size = vec3(1, 4, 4);
  // The fence has the wall's size but not its tag, so hitting it first shows that a crash alone
  // costs nothing.
  auto& other = world.create("Fence");
  other.setPosition(kAway + vec3(-3, 0, 0));
  other.add<engine::BoxCollider>().size = vec3(1, 4, 4);
  frames(1);
  car.get<engine::Rigidbody>()->setVelocity(vec3(-10, 0, 0));
  seconds(0.5);
  EXPECT_FLOAT_EQ(manager->playerHealth, 500);
  car.get<engine::Rigidbody>()->setVelocity(vec3(20, 0, 0));
  seconds(0.6);
  // 500 - 150 = 350. The 0.6 s cover 30 physics steps, so this also shows that the crash is
  // charged once and not for each step of contact; a second charge would leave 200.
  EXPECT_FLOAT_EQ(manager->playerHealth, 350);
}

}  // namespace
}  // namespace vont_test
