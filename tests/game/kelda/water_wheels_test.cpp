// Kelda's own car driven off the land onto the sea: its wheel rays ride on the
// water zone's top as on a road and its body never touches the zone, yet the
// car must sink and the level be lost. A car on a pier above the water drives on.

#include <filesystem>
#include <memory>
#include <string>

#include "engine/data/content.hpp"
#include "engine/data/scene_file.hpp"
#include "game/combat/placement.hpp"
#include "game/kelda/vehicles/kelda_water_script.hpp"
#include "kits/car/car_controller.hpp"
#include "tests/game/kelda/combat_scene.hpp"

namespace kelda_test {
namespace {

constexpr float kZoneTop = -1.85f;  // the map's water zones: 0.25 m under the sea's surface
constexpr char kFord[] = "templates/kelda/vehicles/ford_mustang.json";

class WaterWheelsTest : public KeldaScene {
 protected:
  // Land from z -60 to 0 with its top at 0, 3 m deep as the map's; the sea
  // beyond to z 200 over a zone 4 m deep, as the map's water zones are.
  WaterWheelsTest() {
    const auto root = std::filesystem::path(VONT_SOURCE_DIR) / "content";
    core_ = std::make_shared<engine::DirectorySource>(root);
    bundle_ = std::make_shared<engine::DirectorySource>(root / "kelda");
    engine::Content::get().mount(core_);
    engine::Content::get().mount(bundle_);
    manager();
    SceneObject& land = world.create("Land");
    land.setPosition(vec3(0, -1.5f, -30));
    land.add<engine::BoxCollider>().size = vec3(60, 3, 60);
    SceneObject& water = world.create("North");
    water.setPosition(vec3(0, kZoneTop - 2, 100));
    water.setLocalScale(vec3(60, 4, 200));
    water.add<engine::BoxCollider>();
    water.add<kelda::Kelda_WaterScript>().blast = makeTemplate("Splash");
  }
  ~WaterWheelsTest() override {
    engine::Content::get().unmount(*bundle_);
    engine::Content::get().unmount(*core_);
  }

  // The Ford as the levels place it, driven by the player.
  kits::CarController& ford(vec3 at) {
    std::vector<engine::LoadError> errors;
    auto proto = engine::SceneFiles(engine::Content::get()).loadTemplate(kFord, errors);
    EXPECT_TRUE(errors.empty()) << errors.front().text();
    SceneObject* car = combat::placeCopy(world, engine::TemplateRef{proto}, at, engine::quat(1, 0, 0, 0));
    EXPECT_NE(car, nullptr);
    car->setActive(true);
    manager().activePlayer = car;
    frames(1);
    return *car->get<kits::CarController>();
  }

  // Drives with the throttle at `throttle` until the level ends or `until` says so, 30 s at most.
  template <class Until>
  void drive(float throttle, Until until) {
    engine::VirtualInput::get().setAxis("Vertical", throttle);
    while (!manager().levelEnded() && !until() && world.time.time < 30) frames(1);
  }

 private:
  std::shared_ptr<engine::DirectorySource> core_, bundle_;
};

TEST_F(WaterWheelsTest, ACarDrivenOffTheQuayOntoTheSeaSinksAndLoses) {
  kits::CarController& car = ford(vec3(0, 0.5f, -30));
  const SceneObject& body = car.object();
  drive(1, [&] { return body.position().z > 0; });
  const double leftLand = world.time.time;
  ASSERT_LT(leftLand, 30) << "the car never reached the edge";
  drive(1, [] { return false; });
  ASSERT_TRUE(manager().levelEnded()) << "the car drove on over the water to z " << body.position().z;
  EXPECT_LT(world.time.time - leftLand, 5) << "lost within a few seconds of leaving the quay";
}

TEST_F(WaterWheelsTest, ACarOnAPierOverTheSeaDrivesOn) {
  SceneObject& pier = world.create("Pier");
  pier.setPosition(vec3(0, -0.5f, 30));
  pier.add<engine::BoxCollider>().size = vec3(10, 1, 60);
  kits::CarController& car = ford(vec3(0, 0.5f, -20));
  const SceneObject& body = car.object();
  drive(0.5f, [&] { return body.position().z > 45; });
  EXPECT_GT(body.position().z, 45) << "the car reached the pier's far end";
  EXPECT_FALSE(manager().levelEnded());
  EXPECT_TRUE(named("Splash").empty());
}

}  // namespace
}  // namespace kelda_test
