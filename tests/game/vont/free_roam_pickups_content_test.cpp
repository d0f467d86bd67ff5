// The content checker refuses free-roam pickups and trails that cannot work:
// a coin-mission marker whose tag names no coin mission, a trail without a coin.

#include <string>

#include <gtest/gtest.h>

#include "engine/data/content_check.hpp"
#include "tests/support/temp_dir.hpp"

namespace vont_test {
namespace {

// Each case becomes the third object of a small scene, after a path "p" of three points and a path
// "one" of a single point. That is why an error is expected at /objects/2.
TEST(FreeRoamPickupCheck, CoinMarkersAndTrailsThatCannotWorkAreLoadErrors) {
  struct Case {
    const char* object;    // the checked object, after a path object "p" of three points
    const char* expected;  // empty: no error
  };
  // The tag rule holds for markers alone: the mission coin has no tag and passes. A trail needs a
  // start and one coin, so "one" is refused with 1 waypoint, and a trail that names no path counts
  // as having 0.
  const Case cases[] = {
      {R"({"name": "Marker", "tag": "0", "components": [{"type": "CollectPickup", "isCoinPickup": true}]})",
       "a coin-mission pickup tagged with its coin mission's number (1 for the first), not '0'"},
      {R"({"name": "Marker", "components": [{"type": "CollectPickup", "isCoinPickup": true}]})",
       "not 'Untagged'"},
      {R"({"name": "Marker", "tag": "2", "components": [{"type": "CollectPickup", "isCoinPickup": true}]})", ""},
      {R"({"name": "Coin", "components": [{"type": "CollectPickup", "isAmmoPickup": true, "isMissionCoin": true}]})",
       ""},
      {R"({"name": "Trail", "components": [{"type": "CoinMissionController", "pathmanager": {"object": "p"}}]})", ""},
      {R"({"name": "Trail", "components": [{"type": "CoinMissionController", "pathmanager": {"object": "one"}}]})",
       "a pathmanager with at least 2 waypoints (a start and one coin), not 1"},
      {R"({"name": "Trail", "components": [{"type": "CoinMissionController"}]})", "not 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.object);
    testing_support::TempDir dir("free-roam-pickup-check");
    dir.write("scenes/free.json", std::string(R"({"name": "F", "objects": [
        {"id": "p", "components": [{"type": "WaypointPath", "points": [[0, 0, 0], [10, 0, 0], [20, 0, 0]]}]},
        {"id": "one", "components": [{"type": "WaypointPath", "points": [[0, 0, 0]]}]},
        )") + c.object + "]}");
    engine::ContentReport report = engine::checkContent(dir.path());
    // An empty text stands for a case that must load without errors.
    if (*c.expected == 0) {
      // The message reads `errors[0]`, which exists only when the check fails. GoogleTest
      // evaluates the streamed part just then, so an empty list is never indexed.
      EXPECT_TRUE(report.errors.empty()) << report.errors[0].text();
    } else {
      // Stops the test here unless there is exactly one error, because the next lines index it.
      ASSERT_EQ(report.errors.size(), 1u);
      EXPECT_EQ(report.errors[0].path, "/objects/2/components/0");
      EXPECT_NE(report.errors[0].expected.find(c.expected), std::string::npos) << report.errors[0].text();
    }
  }
}

// The marker's own rule cannot catch this: tag "2" passes in the table above, since a marker does
// not know how many trails there are. The manager holds both lists, so the error is expected at
// its component, the third object.
TEST(FreeRoamPickupCheck, AMarkerPastTheManagersTrailsIsALoadError) {
  for (const char* tag : {"1", "2"}) {
    SCOPED_TRACE(tag);
    testing_support::TempDir dir("free-roam-marker-check");
    // One trail makes "1" the only valid tag. Its path has two points, the fewest that a trail
    // accepts, so that nothing but the marker's tag can cause an error.
    dir.write("scenes/free.json", std::string(R"({"name": "F", "objects": [
        {"id": "trail", "components": [{"type": "WaypointPath", "points": [[0, 0, 0], [10, 0, 0]]},
                                       {"type": "CoinMissionController", "pathmanager": {"object": "trail"}}]},
        {"id": "marker", "name": "CoinMarker", "tag": ")") + tag + R"(",
         "components": [{"type": "CollectPickup", "isCoinPickup": true}]},
        {"name": "Manager", "components": [{"type": "FreeModeManager", "coinsMissions": [{"object": "trail"}],
                                            "missionsParticles": [{"object": "marker"}]}]}]})");
    engine::ContentReport report = engine::checkContent(dir.path());
    if (std::string(tag) == "1") {
      EXPECT_TRUE(report.errors.empty()) << report.errors[0].text();
    } else {
      ASSERT_EQ(report.errors.size(), 1u);
      EXPECT_EQ(report.errors[0].path, "/objects/2/components/0");
      EXPECT_NE(report.errors[0].expected.find("coin-mission markers numbered 1 to 1 (one per coinsMissions entry); "
                                               "'CoinMarker' is tagged '2'"),
                std::string::npos)
          << report.errors[0].text();
    }
  }
}

}  // namespace
}  // namespace vont_test
