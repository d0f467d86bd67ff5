/*
 * Gives each test its own world with a physics system, and helpers that place box and sphere
 * objects in it and advance it in fixed steps. A recorder attached to an object turns its trigger
 * and collision callbacks into lines such as "Ball enter:Zone" in the fixture's event list, where
 * a test counts exact matches. Nothing reaches that list until record() has connected it.
 */
#pragma once
// A world with real physics and helpers to place bodies and colliders.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/world.hpp"
#include "engine/physics/physics_world.hpp"

namespace physics_test {

using namespace engine;

// Records every physics callback it gets as "event:other".
class Recorder : public Behaviour {
 public:
  std::vector<std::string>* log = nullptr;
  std::vector<Collision> collisions;
  void onTriggerEnter(Collider& c) override { note("enter", c); }
  void onTriggerStay(Collider& c) override { note("stay", c); }
  void onTriggerExit(Collider& c) override { note("exit", c); }
  void onCollision(const Collision& c) override {
    // Kept even when log is null, so contacts can be examined without an event list.
    collisions.push_back(c);
    if (log) log->push_back(object().name + " collision:" + c.object->name);
  }

 private:
  void note(const char* what, Collider& c) {
    if (log) log->push_back(object().name + " " + what + ":" + c.object().name);
  }
};

class PhysicsTest : public ::testing::Test {
 protected:
  World world;
  // Must stay declared after world, since members are initialised in declaration order.
  PhysicsWorld& physics = world.system<PhysicsWorld>();
  std::vector<std::string> events;

  SceneObject& box(const std::string& name, vec3 at, vec3 size, bool trigger = false) {
    SceneObject& o = world.create(name);
    o.setPosition(at);
    auto& c = o.add<BoxCollider>();
    c.size = size;
    c.isTrigger = trigger;
    return o;
  }
  SceneObject& ball(const std::string& name, vec3 at, float radius = 0.5f) {
    SceneObject& o = world.create(name);
    o.setPosition(at);
    o.add<SphereCollider>().radius = radius;
    o.add<Rigidbody>();
    return o;
  }
  Recorder& record(SceneObject& o) {
    auto& r = o.add<Recorder>();
    r.log = &events;
    return r;
  }
  // Each step is 0.02 s, so 50 of them make one second.
  void steps(int n) { world.frames(n, 0.02f); }
  int count(const std::string& e) const { return static_cast<int>(std::count(events.begin(), events.end(), e)); }
};

}  // namespace physics_test
