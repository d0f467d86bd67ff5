#pragma once
// A world with real physics and particles for Orvex's targets, ships, cars,
// hazards and the robot's bullet stream, with the Orvex manager the scene
// would carry (held back from playing a level: its own first frame does not
// run) and templates built in code.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/world.hpp"
#include "engine/data/codec.hpp"
#include "engine/fx/particle_effect.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/orvex/orvex_game_manager.hpp"

namespace orvex_test {

using engine::vec3;

class OrvexCombatTest : public ::testing::Test {
 protected:
  static constexpr float kDt = 0.02f;

  engine::World world;
  engine::PhysicsWorld& physics = world.system<engine::PhysicsWorld>();
  orvex::Orvex_GameManager& manager = makeManager();

  static engine::TemplateRef makeTemplate(const std::string& name) {
    auto root = std::make_unique<engine::SceneObject>(name);
    return engine::TemplateRef{std::make_shared<engine::Prototype>(engine::Prototype{name, std::move(root)})};
  }

  // Scene roots named `name` (placed copies keep their template's name).
  std::vector<engine::SceneObject*> named(const std::string& name) const {
    std::vector<engine::SceneObject*> out;
    for (auto& r : world.roots())
      if (r->name == name) out.push_back(r.get());
    return out;
  }

  // An objective with one solid sub-objective under it, 10 m ahead.
  engine::SceneObject& subObjective(const std::string& name, const std::string& tag) {
    engine::SceneObject& objective = world.create("Objective");
    engine::SceneObject& s = world.create(name, &objective);
    s.tag = tag;
    s.setPosition(vec3(0, 0, 10));
    s.add<engine::BoxCollider>().size = vec3(4, 4, 1);
    return s;
  }

  void seconds(double s) { world.advance(s, kDt); }

 private:
  orvex::Orvex_GameManager& makeManager() {
    engine::SceneObject& o = world.create("GameManager");
    o.setActive(false);
    auto& m = o.add<orvex::Orvex_GameManager>();
    m.setEnabled(false);
    o.setActive(true);
    return m;
  }
};

}  // namespace orvex_test
