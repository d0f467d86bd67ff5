// The mission HUD of "Vont_GamePlay" as the game switches control sets: the
// plane's set brings its instruments and takes the siren buttons away, any
// other set has them back, and a level that has switched its siren off keeps
// its buttons hidden whichever set shows.

#include <gtest/gtest.h>

#include <string>

#include "kits/plane/flight_hud.hpp"
#include "tests/game/vont/gameplay_canvas.hpp"

namespace {

class FlightHudScene : public vont_test::GameplayCanvas {
 protected:
  // Shows one control set, as the game manager does: the others off first.
  void showSet(const std::string& set) {
    for (auto& s : at("Controls").children()) s->setActive(false);
    at("Controls/" + set).setActive(true);
  }
  bool sirenShown() { return at("Gameplay/SirenSlot/SirenButtons/SirenOn").activeInHierarchy(); }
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
