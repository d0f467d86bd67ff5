// The mission HUD of "Vont_GamePlay" as the game switches control sets: the
// plane's set brings its instruments and takes the siren buttons away, any
// other set has them back, and a level that has switched its siren off keeps
// its buttons hidden whichever set shows.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/world.hpp"
#include "engine/data/content.hpp"
#include "engine/data/scene_file.hpp"
#include "kits/plane/flight_hud.hpp"

namespace {

class FlightHudScene : public ::testing::Test {
 protected:
  void SetUp() override {
    content.mount(std::make_shared<engine::DirectorySource>(std::string(VONT_SOURCE_DIR) + "/content"));
    engine::SceneFiles files(content);
    auto scene = files.loadScene("scenes/vont_gameplay.json");
    ASSERT_TRUE(scene.ok()) << scene.errors[0].text();
    for (auto& root : scene.roots)
      if (root->name == "Canvas") canvas = &world.adopt(std::move(root));
    ASSERT_NE(canvas, nullptr);
  }

  engine::SceneObject& at(const std::string& path) {
    engine::SceneObject* o = canvas->find(path);
    EXPECT_NE(o, nullptr) << path;
    return *o;
  }
  // Shows one control set, as the game manager does: the others off first.
  void showSet(const std::string& set) {
    for (auto& s : at("Controls").children()) s->setActive(false);
    at("Controls/" + set).setActive(true);
  }
  bool sirenShown() { return at("Gameplay/SirenSlot/SirenButtons/SirenOn").activeInHierarchy(); }

  engine::Content content;
  engine::World world;
  engine::SceneObject* canvas = nullptr;
};

TEST_F(FlightHudScene, ThePlaneSetShowsInstrumentsAndNoSirenButtons) {
  ASSERT_NE(at("Controls/PlaneControls").get<kits::FlightHud>(), nullptr);
  const struct {
    const char* set;
    bool siren;
  } steps[] = {{"CarControls", true}, {"PlaneControls", false}, {"RobotControls", true},
               {"PlaneControls", false}, {"BikeControls", true}};
  for (const auto& step : steps) {
    SCOPED_TRACE(step.set);
    showSet(step.set);
    EXPECT_EQ(sirenShown(), step.siren);
    EXPECT_EQ(at("Controls/PlaneControls/Horizon").activeInHierarchy(), !step.siren);
  }
}

TEST_F(FlightHudScene, ASirenSwitchedOffInFlightStaysOffAfterLanding) {
  showSet("PlaneControls");
  at("Gameplay/SirenSlot/SirenButtons").setActive(false);  // the level has no siren
  showSet("RobotControls");
  EXPECT_FALSE(sirenShown());
}

}  // namespace
