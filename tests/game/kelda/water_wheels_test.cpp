// Level 1 as a player tried it: the Ford on its start in the westbound lane,
// the briefing closed and W held. It runs out of road at the land's west edge
// and comes down on the sea on its wheels, whose rays ride on the solid water
// zone, so its body never touches the zone; it must still sink and the level
// be lost within a few seconds. The map and the Ford are the bundle's own.

#include <string>

#include "engine/data/scene_file.hpp"
#include "game/combat/placement.hpp"
#include "game/kelda/vehicles/kelda_water_script.hpp"
#include "kits/car/car_controller.hpp"
#include "tests/game/kelda/combat_scene.hpp"
#include "tests/support/kelda/mounted_bundle.hpp"

namespace kelda_test {
namespace {

constexpr char kMap[] = "templates/kelda/map.json";
constexpr char kFord[] = "templates/kelda/vehicles/ford_mustang.json";
constexpr float kLandWestEdge = -400;      // the map's land ends here; the West water zone beyond
const vec3 kLevelOneStart(130, 0.6f, -94.75f);  // the Ford's start, facing west

class WaterWheelsTest : public KeldaScene {
 protected:
  WaterWheelsTest() { manager(); }

  SceneObject& place(const char* file, vec3 at, float yaw) {
    std::vector<engine::LoadError> errors;
    auto proto = engine::SceneFiles(engine::Content::get()).loadTemplate(file, errors);
    EXPECT_TRUE(errors.empty()) << file << ": " << errors.front().text();
    SceneObject* o = combat::placeCopy(world, engine::TemplateRef{proto}, at, engine::fromEuler({0, yaw, 0}));
    EXPECT_NE(o, nullptr) << file;
    o->setActive(true);
    return *o;
  }

  // The map with its water zones armed as the level scene arms them.
  void harbour() {
    SceneObject& map = place(kMap, vec3(0), 0);
    for (auto& zone : map.find("WaterZones")->children())
      zone->add<kelda::Kelda_WaterScript>().blast = makeTemplate("Splash");
  }

  MountedBundle bundle_;
};

TEST_F(WaterWheelsTest, LevelOnesFordDrivenWestOffTheLandSinksAndLoses) {
  harbour();
  SceneObject& ford = place(kFord, kLevelOneStart, 270);
  manager().activePlayer = &ford;
  engine::VirtualInput::get().setAxis("Vertical", 1, engine::AxisSource::digital);  // W held
  while (ford.position().x > kLandWestEdge && world.time.time < 40) frames(1);
  ASSERT_LE(ford.position().x, kLandWestEdge) << "the Ford never reached the land's edge: stopped at x "
                                              << ford.position().x;
  const double leftLand = world.time.time;
  while (!manager().levelEnded() && world.time.time < leftLand + 10) frames(1);
  EXPECT_TRUE(manager().levelEnded()) << "still driving on the sea at x " << ford.position().x << ", y "
                                      << ford.position().y;
  EXPECT_LT(world.time.time - leftLand, 5) << "lost within a few seconds of leaving the land";
}

}  // namespace
}  // namespace kelda_test
