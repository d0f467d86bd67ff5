// Rings and parking spots of an Orvex level, with real trigger volumes.

#include <string>

#include <gtest/gtest.h>

#include "engine/audio/audio_source.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/orvex/orvex_parking_script.hpp"
#include "game/orvex/orvex_rings.hpp"
#include "kits/minimap/minimap_marker.hpp"
#include "tests/game/orvex/mission_fixture.hpp"
#include "tests/support/trigger_zone.hpp"

namespace orvex_test {
namespace {

using engine::vec3;

// The two places are 20 apart, far more than the zone's size of 4, so a body at kAway is clear of
// a zone at kSpot.
const vec3 kSpot{10, 0, 0};
const vec3 kAway{-10, 0, 0};

class OrvexTriggers : public OrvexFixture {
 protected:
  static constexpr float kFrame = 0.02f;
  // Creates the physics system before a test makes its first collider.
  engine::PhysicsWorld& physics = world.system<engine::PhysicsWorld>();

  void frames(int n) { world.frames(n, kFrame); }
  // Rounds to the nearest whole frame, so that an inexact division cannot lose one: 1.1 s is 55
  // frames.
  void seconds(double s) { frames(static_cast<int>(s / kFrame + 0.5)); }

  // A body with a solid 1 m box, held in the air.
  engine::SceneObject& solid(engine::SceneObject& v, vec3 at, const std::string& tag) {
    v.tag = tag;
    v.setPosition(at);
    v.add<engine::BoxCollider>().size = vec3(1);
    // Objects from vehicle() may already carry a rigid body, which is kept; a plain object such as
    // the bird gets a new one.
    auto* body = v.get<engine::Rigidbody>();
    if (!body) body = &v.add<engine::Rigidbody>();
    body->useGravity = false;
    return v;
  }
  engine::SceneObject& zoneIn(engine::SceneObject& parent, const std::string& name) {
    // The zone hangs under the given parent, usually an objective, because the objective's
    // remaining children decide whether it is done.
    return testing_support::triggerZone(world, name, kSpot, vec3(4), "Untagged", &parent);
  }
};

TEST_F(OrvexTriggers, ARingCountsThePlayerOnlyAndLeavesItsObjective) {
  auto& plane = solid(vehicle("Plane"), kAway, "Player");
  auto& other = solid(world.create("Bird"), kAway, "Untagged");
  level(2, 2, {&plane, &plane});
  auto& ring = zoneIn(objective(2, 0), "Ring");
  ring.add<orvex::Orvex_Rings>();
  // Has no ring script. It is there only to remain under the objective after the real ring has
  // gone, and it lies far from every place the plane visits.
  zoneIn(objective(2, 0), "FarRing").setPosition({100, 0, 0});
  start(2);
  // Placed again after start(), so the entry below begins outside the ring wherever start() left
  // the plane.
  plane.setPosition(kAway);

  other.setPosition(kSpot);
  // Two frames let physics notice the overlap and deliver the trigger event.
  frames(2);
  EXPECT_TRUE(ring.get<orvex::Orvex_Rings>()->callOnce);  // a non-player leaves it armed
  EXPECT_TRUE(ring.activeSelf());
  EXPECT_EQ(ring.parent(), &objective(2, 0));

  plane.setPosition(kSpot);
  frames(2);
  // True means armed and false means spent, so the flag drops once the player has passed.
  EXPECT_FALSE(ring.get<orvex::Orvex_Rings>()->callOnce);
  EXPECT_FALSE(ring.activeSelf());
  // Detached, not just hidden: a ring still under its objective would be counted as one left to
  // fly through.
  EXPECT_EQ(ring.parent(), nullptr);
  EXPECT_FALSE(ring.get<engine::BoxCollider>()->enabled());
  EXPECT_TRUE(manager->isInvoking("checkAfterWait"));
  seconds(1.5);
  EXPECT_EQ(manager->currentObjective, 0);  // another ring is left
}

TEST_F(OrvexTriggers, TheLastRingAdvancesTheObjectiveAboutASecondLater) {
  auto& plane = solid(vehicle("Plane"), kAway, "Player");
  level(2, 2, {&plane, &plane});
  zoneIn(objective(2, 0), "Ring").add<orvex::Orvex_Rings>();
  start(2);
  plane.setPosition(kSpot);
  frames(2);
  // With the two frames above this is 47 frames, or 0.94 s, just short of the wait; the next ten
  // bring it to 1.14 s, just past it. The objective must change between the two.
  seconds(0.9);
  EXPECT_EQ(manager->currentObjective, 0);
  seconds(0.2);
  EXPECT_EQ(manager->currentObjective, 1);
}

TEST_F(OrvexTriggers, ParkingEndsTheObjectiveTwoSecondsAfterEntryThoughThePlayerLeft) {
  auto& jeep = solid(vehicle("Jeep1"), kAway, "Player");
  auto& truck = vehicle("Truck");
  level(2, 2, {&jeep, &truck});
  auto& spot = zoneIn(objective(2, 0), "Spot");
  spot.add<orvex::Orvex_ParkingScript>();
  // The marker is on the objective, not on the spot, so parking has to reach up to the parent to
  // remove it.
  auto& marker = objective(2, 0).add<kits::MinimapMarker>();  // on the pad's holder, as the levels have it
  start(2);
  jeep.setPosition(kSpot);
  frames(2);
  jeep.setPosition(kAway);  // drives straight out again
  frames(2);
  // Four frames have gone by since the jeep entered, so this reaches 1.88 s and the next step 2.08
  // s, either side of the two-second wait. Leaving the spot must neither cancel nor restart it.
  seconds(1.8);
  EXPECT_EQ(manager->currentObjective, 0);
  seconds(0.2);
  EXPECT_EQ(manager->currentObjective, 1);
  EXPECT_EQ(manager->player.get(), &truck);
  EXPECT_TRUE(marker.removed());
  EXPECT_FALSE(spot.activeSelf());
  // The first vehicle must be active to touch the spot again; otherwise the check below would
  // prove nothing.
  jeep.setActive(true);
  jeep.setPosition(kSpot);
  frames(2);
  seconds(3);
  EXPECT_EQ(manager->currentObjective, 1);  // spent
}

TEST_F(OrvexTriggers, APlaneParkingShowsTheDummyPlane) {
  auto& plane = solid(vehicle("Plane"), kAway, "Player");
  level(3, 2, {&plane, &plane, &plane});
  zoneIn(objective(3, 0), "Spot").add<orvex::Orvex_ParkingScript>();
  start(3);
  ASSERT_FALSE(manager->dumyPlane->activeSelf());
  plane.setPosition(kSpot);
  // Two frames are far less than the two-second wait, so the dummy plane must appear on entry and
  // not when the objective ends.
  frames(2);
  EXPECT_TRUE(manager->dumyPlane->activeSelf());
}

TEST_F(OrvexTriggers, ANonPlayerOnTheSpotDoesNothing) {
  auto& jeep = solid(vehicle("Jeep1"), kAway, "Player");
  auto& crate = solid(vehicle("Crate"), kAway, "Untagged");
  // The crate is not among the level's vehicles, so the test activates it itself.
  crate.setActive(true);
  level(2, 2, {&jeep, &jeep});
  zoneIn(objective(2, 0), "Spot").add<orvex::Orvex_ParkingScript>();
  start(2);
  crate.setPosition(kSpot);
  frames(2);
  // Longer than the two-second parking wait, so an entry wrongly counted would have moved the
  // objective on by now.
  seconds(3);
  EXPECT_EQ(manager->currentObjective, 0);
}

TEST_F(OrvexTriggers, ALevelOfSpotsAndRingsIsWonThroughItsTriggers) {
  // Level 1's shape: two jeeps driven onto the carrier, then the plane
  // through two rings.
  const vec3 ringAt{0, 0, 30};
  auto& jeep1 = solid(vehicle("Jeep1"), kAway, "Player");
  auto& jeep2 = solid(vehicle("Jeep2"), kAway, "Player");
  auto& plane = solid(vehicle("Plane"), kAway, "Player");
  level(1, 3, {&jeep1, &jeep2, &plane});
  // Both spots lie at kSpot, but each belongs to its own objective, so each jeep in turn ends one.
  for (int k = 0; k < 2; ++k) zoneIn(objective(1, k), "Spot" + std::to_string(k)).add<orvex::Orvex_ParkingScript>();
  for (int r = 0; r < 2; ++r) {
    auto& ring = zoneIn(objective(1, 2), "Ring" + std::to_string(r));
    // The rings stand at z = 30 and z = 50, far enough apart that the plane is in one at a time.
    ring.setPosition(ringAt + vec3(0, 0, 20.0f * static_cast<float>(r)));
    ring.add<orvex::Orvex_Rings>();
  }
  // Set before the level starts, so that the win can be seen raising it from 1 to 2.
  launch::keys::Orvex_UnlockLevels.set(1);
  start(1);
  ui->StoryOK();
  for (auto* jeep : {&jeep1, &jeep2}) {
    ASSERT_EQ(manager->player.get(), jeep);
    jeep->setPosition(kSpot);
    frames(2);
    // About 2.14 s after entry with the two frames above, enough for the wait to end and the next
    // vehicle to take over.
    seconds(2.1);
  }
  ASSERT_EQ(manager->player.get(), &plane);
  // The second ring is taken two frames after the first, well inside the first one's wait of about
  // a second, so both are gone by the time of the recount.
  for (int r = 0; r < 2; ++r) {
    plane.setPosition(ringAt + vec3(0, 0, 20.0f * static_cast<float>(r)));
    frames(2);
  }
  seconds(1.1);  // the recount finds the rings gone and the chain ends
  // One past the last index: the three objectives are numbered 0 to 2.
  EXPECT_EQ(manager->currentObjective, 3);
  EXPECT_TRUE(timer->stop);
  seconds(1.1);
  EXPECT_TRUE(ui->gameWinDailog->activeSelf());
  EXPECT_EQ(launch::keys::Orvex_UnlockLevels.get(), 2);
  EXPECT_EQ(launch::keys::Orvex_coins.get(), 100);
}

}  // namespace
}  // namespace orvex_test
