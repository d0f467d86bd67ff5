#pragma once
// Vehicles and ground built in code for the kit tests and benchmarks: the
// same parts a template gives, without the meshes.

#include <memory>
#include <string>

#include "engine/core/world.hpp"
#include "engine/input/input_system.hpp"
#include "engine/physics/physics_world.hpp"
#include "kits/car/car_controller.hpp"
#include "kits/car/car_wheel.hpp"

namespace kit_build {

using namespace engine;

// A world's physics and input systems, input first as in the app.
inline void systems(World& world) {
  InputSystem::of(world);
  world.system<PhysicsWorld>();
}

// Ground boxes stay within 2 km a side: Bullet's ray tests lose precision on larger ones.
inline SceneObject& flatGround(World& world, float size = 2000, vec3 centre = vec3(0)) {
  SceneObject& g = world.create("Ground");
  g.setPosition(centre + vec3(0, -0.5f, 0));
  g.add<BoxCollider>().size = vec3(size, 1, size);
  return g;
}

// A 1200 kg car, its origin at the axles' height above the ground at `at`.
// `parts` off leaves out the body (true) and the wheels, for the bad-input cases.
inline std::unique_ptr<SceneObject> carTree(const std::string& name, bool withBody = true, int wheels = 4) {
  auto car = std::make_unique<SceneObject>(name);
  if (withBody) {
    auto& rb = car->add<Rigidbody>();
    rb.mass = 1200;
    rb.angularDrag = 0.1f;
  }
  auto& box = car->add<BoxCollider>();
  box.size = vec3(1.8f, 0.9f, 4.2f);
  box.center = vec3(0, 0.45f, 0);
  const vec3 places[4] = {{-0.8f, 0, 1.35f}, {0.8f, 0, 1.35f}, {-0.8f, 0, -1.35f}, {0.8f, 0, -1.35f}};
  for (int i = 0; i < wheels; ++i) {
    auto wheel = std::make_unique<SceneObject>("Wheel" + std::to_string(i));
    wheel->setLocalPosition(places[i]);
    auto& w = wheel->add<kits::CarWheel>();
    w.steer = i < 2;
    w.drive = i >= 2;
    w.handbrake = i >= 2;
    World::attachDetached(*car, std::move(wheel));
  }
  return car;
}

inline kits::CarController& placeCar(World& world, std::unique_ptr<SceneObject> tree, vec3 at, float yaw = 0) {
  tree->setPosition(at + vec3(0, 0.36f, 0));
  tree->setEulerAngles(vec3(0, yaw, 0));
  auto& car = tree->add<kits::CarController>();
  return *world.adopt(std::move(tree)).get<kits::CarController>();
  (void)car;
}

}  // namespace kit_build

#include "kits/plane/aeroplane_controller.hpp"

namespace kit_build {

// A 1500 kg plane on a nose wheel and two main wheels, standing on the ground at `at`.
inline kits::AeroplaneController& placePlane(World& world, vec3 at) {
  auto plane = std::make_unique<SceneObject>("Plane");
  auto& rb = plane->add<Rigidbody>();
  rb.mass = 1500;
  rb.angularDrag = 0.5f;
  auto& hull = plane->add<BoxCollider>();
  hull.size = vec3(1.4f, 1.4f, 8);
  hull.center = vec3(0, 0.4f, 0);
  struct Gear {
    vec3 at;
    bool nose;
  };
  for (const Gear g : {Gear{{0, -0.9f, 2.8f}, true}, Gear{{-1.4f, -0.9f, -0.6f}, false}, Gear{{1.4f, -0.9f, -0.6f}, false}}) {
    auto wheel = std::make_unique<SceneObject>(g.nose ? "NoseWheel" : "MainWheel");
    wheel->setLocalPosition(g.at);
    auto& w = wheel->add<kits::CarWheel>();
    w.radius = 0.3f;
    w.steer = g.nose;
    w.drive = false;
    w.stiffness = 30;
    World::attachDetached(*plane, std::move(wheel));
  }
  plane->setPosition(at + vec3(0, 1.2f, 0));
  plane->add<kits::AeroplaneController>();
  return *world.adopt(std::move(plane)).get<kits::AeroplaneController>();
}

}  // namespace kit_build
