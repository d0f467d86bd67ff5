// The Kelda and Orvex maps, loaded from the bundles the build packed: every
// place a level puts something stands on solid land above the water, Kelda's
// walking robots find their patrol points on one navigation mesh, and Orvex's
// flight gaps are open sky.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/bundle/bundle.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/data/content.hpp"
#include "engine/data/scene_file.hpp"
#include "engine/data/scene_manager.hpp"
#include "engine/nav/nav_mesh.hpp"
#include "engine/physics/physics_world.hpp"

namespace {
namespace fs = std::filesystem;
using engine::vec3;

constexpr int kWaterLayer = 4;

class GameMap : public testing::Test {
 protected:
  // The bundle's map view scene, loaded over the core content as the game runs.
  void open(const std::string& bundle, const std::string& scene) {
    engine::Content::get().setRoot(fs::path(VONT_SOURCE_DIR) / "content");
    engine::SceneFiles::shared().clearTemplates();
    world = std::make_unique<engine::World>();
    loaded = engine::loadBundle(fs::path(VONT_BINARY_DIR) / "bundles" / (bundle + ".bundle"));
    ASSERT_TRUE(loaded);
    ASSERT_TRUE(engine::SceneManager::of(*world).loadNow(scene));
    world->frame(1.0f / 60);
  }
  void TearDown() override {
    world.reset();
    if (loaded) loaded->unload();
  }
  std::vector<engine::SceneObject*> markers(const std::string& group) {
    std::vector<engine::SceneObject*> out;
    engine::SceneObject* g = world->find("Map/" + group);
    if (!g) return out;
    for (auto& c : g->children()) out.push_back(c.get());
    return out;
  }
  // What is under a marker: the collider a ray from 3 m above meets first.
  engine::RaycastHit groundUnder(const engine::SceneObject& m) {
    engine::RaycastHit hit;
    engine::physicsOf(*world).raycast(m.position() + vec3(0, 3, 0), vec3(0, -1, 0), &hit, 10);
    return hit;
  }
  void expectOnLand(const std::string& group) {
    auto list = markers(group);
    ASSERT_FALSE(list.empty()) << group;
    for (auto* m : list) {
      engine::RaycastHit hit = groundUnder(*m);
      ASSERT_TRUE(hit.collider) << group << "/" << m->name << ": nothing under it";
      EXPECT_NE(hit.collider->object().layer, kWaterLayer) << group << "/" << m->name << " stands in the water";
      EXPECT_NEAR(hit.point.y, m->position().y, 0.5f) << group << "/" << m->name << " on " << hit.collider->object().name;
    }
  }

  std::string errors() const {
    std::string out;
    for (auto& l : log.lines())
      if (l.level == engine::log::Level::error) out += l.text + "\n";
    return out;
  }

  engine::log::Capture log;
  std::unique_ptr<engine::World> world;
  std::shared_ptr<engine::ContentBundle> loaded;
};

TEST_F(GameMap, KeldaPlacesStandOnLandAndThePatrolPointsShareOneNavigationMesh) {
  open("kelda", "Kelda_MapView");
  EXPECT_FALSE(log.hasError()) << errors();
  for (const char* group : {"Parking", "SpawnPoints", "PatrolPoints", "Stands", "Runway"}) expectOnLand(group);

  // Whatever falls off a quay lands on a water zone.
  engine::RaycastHit wet;
  ASSERT_TRUE(engine::physicsOf(*world).raycast(vec3(-130, 5, 0), vec3(0, -1, 0), &wet, 20));
  EXPECT_EQ(wet.collider->object().layer, kWaterLayer) << wet.collider->object().name;

  auto& nav = world->system<engine::NavMesh>();
  ASSERT_TRUE(nav.ready()) << errors();
  auto points = markers("PatrolPoints");
  ASSERT_GE(points.size(), 2u);
  for (auto* p : points) {
    vec3 on;
    EXPECT_TRUE(nav.samplePosition(p->position(), on, 1.0f)) << p->name << " is off the navigation mesh";
    EXPECT_GT(nav.pathLength(points[0]->position(), p->position()), -1.0f) << "no way from PP00 to " << p->name;
  }
  EXPECT_FALSE(log.hasError()) << errors();
}

TEST_F(GameMap, OrvexPlacesStandOnLandAndItsFlightGapsAreOpenSky) {
  open("orvex", "Orvex_MapView");
  EXPECT_FALSE(log.hasError()) << errors();
  for (const char* group : {"Parking", "SpawnPoints", "Landing", "Runway"}) expectOnLand(group);
  auto gaps = markers("FlightGaps");
  ASSERT_FALSE(gaps.empty());
  EXPECT_FALSE(engine::physicsOf(*world).overlapSphere(vec3(150, 65, 540), 18.0f).empty())
      << "the same sphere beside a peak's slope touches it";
  for (auto* g : gaps) {
    auto near = engine::physicsOf(*world).overlapSphere(g->position(), 18.0f);
    EXPECT_TRUE(near.empty()) << g->name << " touches " << (near.empty() ? "" : near[0]->object().name);
  }
  // The mountains are solid to fly into.
  engine::RaycastHit rock;
  ASSERT_TRUE(engine::physicsOf(*world).raycast(vec3(90, 200, 540), vec3(0, -1, 0), &rock, 300));
  EXPECT_NEAR(rock.point.y, 130.0f, 15.0f) << rock.collider->object().name;
}

}  // namespace
