// 200 navigation agents walking a 200 m square city: the cost of one frame.

#include <benchmark/benchmark.h>

#include <random>

#include "engine/core/world.hpp"
#include "engine/nav/nav_agent.hpp"
#include "engine/nav/nav_mesh.hpp"
#include "engine/physics/physics_world.hpp"

namespace {

using namespace engine;

// Blocks of 12 m buildings on a 20 m grid leave 8 m streets.
void city(World& world) {
  SceneObject& ground = world.create("Ground");
  ground.setPosition(vec3(0, -0.5f, 0));
  ground.add<BoxCollider>().size = vec3(200, 1, 200);
  for (int x = 0; x < 10; ++x)
    for (int z = 0; z < 10; ++z) {
      SceneObject& b = world.create("Building");
      b.setPosition(vec3(-90 + x * 20, 5, -90 + z * 20));
      b.add<BoxCollider>().size = vec3(12, 10, 12);
    }
}

vec3 street(std::mt19937& r) {
  std::uniform_int_distribution<int> line(0, 9);
  std::uniform_real_distribution<float> along(-95, 95);
  const float across = -80 + line(r) * 20;  // the middle of a street
  return r() % 2 ? vec3(across, 0, along(r)) : vec3(along(r), 0, across);
}

void BM_NavAgents200OnCity(benchmark::State& state) {
  World world;
  city(world);
  NavBuildSettings settings;
  world.system<NavMesh>().buildFromScene(settings);
  std::mt19937 random(3);
  std::vector<NavMeshAgent*> agents;
  for (int i = 0; i < 200; ++i) {
    SceneObject& o = world.create("Agent");
    o.setPosition(street(random));
    auto& a = o.add<NavMeshAgent>();
    a.speed = 4;
    agents.push_back(&a);
  }
  world.frame(1.0f / 60);
  for (auto* a : agents) a->setDestination(street(random));
  int frame = 0;
  for (auto _ : state) {
    world.frame(1.0f / 60);
    // New destinations for a few agents each frame keep path finding in the mix.
    if (++frame % 10 == 0)
      for (int k = 0; k < 5; ++k) agents[random() % agents.size()]->setDestination(street(random));
  }
  int onMesh = 0;
  for (auto* a : agents) onMesh += a->isOnNavMesh() && glm::length(a->velocity()) > 0.5f;
  state.counters["walking"] = onMesh;
  state.counters["per_frame"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(BM_NavAgents200OnCity)->Unit(benchmark::kMillisecond);
