// Where the robot's gun points in shooting mode: at what the camera's line
// meets, except straight ahead when that point is more than 80 degrees off the
// camera's line (behind the gun) or is the robot's own "Player Sensor"; the
// cross-hair sits on the point as the camera sees it.

#include <ostream>
#include <string>

#include "tests/game/orvex/robot_fixture.hpp"
#include "tests/support/case_names.hpp"

namespace orvex_test {
namespace {

struct AimCase {
  std::string name;
  std::string struck;  // the struck collider's object name; "" for nothing in the way
  float distance;      // of the struck box along the camera's line
  bool straight;       // the gun fires straight ahead
  friend std::ostream& operator<<(std::ostream& os, const AimCase& c) { return os << c.name; }
};

class OrvexRobotAim : public OrvexRobotTest, public ::testing::WithParamInterface<AimCase> {};

const AimCase kAimCases[] = {
    {"AWallAheadIsAimedAt", "Wall", 30, false},
    {"APointBehindTheGunFiresStraight", "Post", 0.6f, true},
    {"TheRobotsOwnSensorFiresStraight", "Player Sensor", 30, true},
    {"NothingInTheWayLeavesTheGunAlone", "", 0, false},
};

TEST_P(OrvexRobotAim, TheGunFollowsTheCamerasLine) {
  const AimCase& c = GetParam();
  toggleShootingMode();
  look->setEnabled(false);
  frames(1);
  // The gun turned a little by hand: only an aim moves it.
  gun->setLocalEulerAngles(vec3(0, 3, 0));
  const vec3 along = camera->position() + camera->forward() * c.distance;
  if (!c.struck.empty()) {
    engine::SceneObject& box = world.create(c.struck);
    box.setPosition(along);
    box.setRotation(camera->rotation());
    box.add<engine::BoxCollider>().size = vec3(20, 20, 0.2f);
  }
  crossHair->get<engine::UiRect>()->position = engine::vec2(50, 50);
  frames(1);
  if (c.struck.empty()) {
    EXPECT_NEAR(gun->localEulerAngles().y, 3, 1e-3);
    EXPECT_EQ(crossHair->get<engine::UiRect>()->position, engine::vec2(50, 50));
    return;
  }
  // The camera's line meets the box at the screen's centre.
  EXPECT_NEAR(glm::length(crossHair->get<engine::UiRect>()->position), 0, 0.5f);
  if (c.straight) {
    EXPECT_NEAR(glm::length(gun->localEulerAngles()), 0, 1e-3);
  } else {
    const vec3 toHit = glm::normalize(controller->hit.point - gun->position());
    EXPECT_GT(glm::dot(gun->forward(), toHit), 0.9999f);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, OrvexRobotAim, ::testing::ValuesIn(kAimCases), testing_support::ByName());

}  // namespace
}  // namespace orvex_test
