// Free roam's driving lanes are clear at a car's height: along the centre line
// of every lane of every road, the avenue's lanes where they run on across the
// harbour apron to the quay (where the crane's leg stood), and every leg of
// every coin trail, nothing solid stands within a lane's width, so a car
// steered down a lane, a little off its line, is never stopped dead by a pole
// or a leg.

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/world.hpp"
#include "engine/data/content.hpp"
#include "engine/data/scene_file.hpp"
#include "engine/physics/physics_world.hpp"
#include "kits/waypoints/waypoint_path.hpp"
#include "tests/support/vont/source_scene.hpp"

namespace vont_test {
namespace {

constexpr float kGround = -31.24f;                     // the free-roam world's ground
constexpr float kRoads[] = {-150, -75, 0, 75, 150};    // the roads' centre lines, both ways
constexpr float kLaneCentres[] = {-5.25f, -1.75f, 1.75f, 5.25f};
constexpr float kRingEdge = 157;                       // the outer edge of the ring roads
constexpr float kQuayRunOn = 190;                      // the avenue's lanes across the apron, short of the quay
constexpr float kClear = 3.4f;     // each side of a lane's centre line: just short of a lane's width (3.5 m)
constexpr float kRayStep = 0.1f;   // rays this far apart across it: no pole (0.16 m) stands between two

struct Lane {
  std::string name;
  engine::vec3 from, to;  // over the city's ground
};

std::vector<Lane> roadLanes() {
  std::vector<Lane> out;
  for (float road : kRoads)
    for (float off : kLaneCentres) {
      const float v = road + off;
      std::ostringstream ns, ew;
      ns << "x " << v;
      ew << "z " << v;
      out.push_back({ns.str(), {v, 0, -kRingEdge}, {v, 0, kRingEdge}});
      out.push_back({ew.str(), {-kRingEdge, 0, v}, {kRingEdge, 0, v}});
      if (road == 0) out.push_back({ns.str() + " to the quay", {v, 0, kRingEdge}, {v, 0, kQuayRunOn}});
    }
  return out;
}

// Casts along the lane at a car's bumper and roof height, across the lane's
// width each side of its centre line; the first thing struck, or empty.
std::string firstObstacle(engine::PhysicsWorld& physics, const Lane& lane) {
  const engine::vec3 along = lane.to - lane.from;
  const float length = glm::length(along);
  const engine::vec3 dir = along / length;
  const engine::vec3 side = glm::normalize(glm::cross(engine::vec3(0, 1, 0), dir));
  for (float across = -kClear; across <= kClear + 1e-3f; across += kRayStep)
    for (float height : {0.5f, 1.3f})
      for (int way = 0; way < 2; ++way) {  // both ways: a ray does not see what it starts inside
        const engine::vec3 start = (way ? lane.to : lane.from) + side * across + engine::vec3(0, kGround + height, 0);
        engine::RaycastHit hit;
        if (physics.raycast(start, way ? -dir : dir, &hit, length, engine::kDefaultRaycastLayers,
                            engine::QueryTriggers::ignore)) {
          std::ostringstream out;
          out << (hit.object ? hit.object->path() : "?") << " at (" << hit.point.x << ", " << hit.point.z << "), "
              << across << " m across, " << height << " m up";
          return out.str();
        }
      }
  return {};
}

TEST(FreeRoamLanes, NothingSolidStandsInADrivingLane) {
  auto scene = vont_test::loadSourceScene("scenes/vont_free_mode.json");
  ASSERT_TRUE(scene.ok()) << scene.errors[0].text();
  engine::World world;
  std::unique_ptr<engine::SceneObject> missions;
  for (auto& root : scene.roots) {
    if (root->name == "City")
      world.adopt(std::move(root));
    else if (root->name == "Missions")
      missions = std::move(root);
  }
  ASSERT_TRUE(missions);
  world.frame(1.0f / 60);

  std::vector<Lane> lanes = roadLanes();
  int trails = 0;
  for (size_t i = 0; i < missions->childCount(); ++i) {
    const engine::SceneObject& trail = *missions->child(i);
    const auto* path = trail.get<kits::WaypointPath>();
    if (!path) continue;
    ++trails;
    for (size_t k = 1; k < path->count(); ++k) {
      engine::vec3 a = path->point(k - 1), b = path->point(k);
      a.y = b.y = 0;
      lanes.push_back({trail.name + " leg " + std::to_string(k), a, b});
    }
  }
  ASSERT_GT(trails, 0);

  auto& physics = world.system<engine::PhysicsWorld>();
  for (const Lane& lane : lanes) {
    SCOPED_TRACE(lane.name);
    EXPECT_EQ(firstObstacle(physics, lane), "");
  }
}

}  // namespace
}  // namespace vont_test
