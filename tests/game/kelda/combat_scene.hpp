#pragma once
// A world with real physics for Kelda's actors: templates built in code, player
// forms, a navigation mesh over a flat floor, and the Kelda manager (with its UI
// manager) answering calls while its own level start never runs.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/animator.hpp"
#include "engine/core/world.hpp"
#include "engine/data/codec.hpp"
#include "engine/input/input_system.hpp"
#include "engine/input/virtual_input.hpp"
#include "engine/nav/nav_mesh.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/kelda/kelda_game_manager.hpp"
#include "game/kelda/kelda_ui_manager.hpp"

namespace kelda_test {

using engine::SceneObject;
using engine::vec3;

class KeldaScene : public ::testing::Test {
 protected:
  static constexpr float kDt = 0.02f;

  engine::World world;
  engine::PhysicsWorld& physics = world.system<engine::PhysicsWorld>();
  engine::InputSystem& input = engine::InputSystem::of(world);  // opens each frame's button edges

  KeldaScene() { engine::VirtualInput::get().clear(); }
  ~KeldaScene() override { engine::VirtualInput::get().clear(); }

  // A template whose root is named `name`, filled by `build`.
  static engine::TemplateRef makeTemplate(const std::string& name,
                                          const std::function<void(SceneObject&)>& build = {}) {
    auto root = std::make_unique<SceneObject>(name);
    if (build) build(*root);
    return engine::TemplateRef{std::make_shared<engine::Prototype>(engine::Prototype{name, std::move(root)})};
  }

  // An animation controller with the given bools, floats and triggers.
  static engine::AnimControllerRef controller(std::initializer_list<const char*> bools,
                                              std::initializer_list<const char*> floats = {},
                                              std::initializer_list<const char*> triggers = {}) {
    auto c = std::make_shared<engine::AnimController>();
    using Type = engine::AnimParameter::Type;
    for (const char* b : bools) c->parameters.push_back({b, Type::boolean, 0});
    for (const char* f : floats) c->parameters.push_back({f, Type::number, 0});
    for (const char* t : triggers) c->parameters.push_back({t, Type::trigger, 0});
    for (const char* name : {"Base", "Aiming"}) {
      engine::AnimLayerInfo layer;
      layer.name = name;
      layer.weight = 0;
      layer.states.push_back({"Idle", nullptr, 1});
      c->layers.push_back(layer);
    }
    return c;
  }

  // Scene roots named `name` (placed copies keep their template's name).
  std::vector<SceneObject*> named(const std::string& name) const {
    std::vector<SceneObject*> out;
    for (auto& r : world.roots())
      if (r->name == name) out.push_back(r.get());
    return out;
  }

  // A player form: a static box with the given tag, solid or a trigger volume.
  SceneObject& playerAt(vec3 at, const std::string& tag = "CharPlayer", bool trigger = false) {
    SceneObject& p = world.create("Player");
    p.tag = tag;
    p.setPosition(at);
    auto& box = p.add<engine::BoxCollider>();
    box.size = vec3(1, 2, 1);
    box.isTrigger = trigger;
    return p;
  }

  // A flat floor of 150 x 150 with a navigation mesh over it.
  void floor() {
    SceneObject& f = world.create("Floor");
    f.setPosition(vec3(0, -0.5f, 0));
    f.add<engine::BoxCollider>().size = vec3(150, 1, 150);
    world.create("Surface").add<engine::NavMeshSurface>();
  }

  // The Kelda manager and its UI manager; their first frames never run.
  kelda::Kelda_GameManager& manager() {
    if (!manager_) {
      SceneObject& o = world.create("Manager");
      o.setActive(false);
      manager_ = &o.add<kelda::Kelda_GameManager>();
      manager_->setEnabled(false);
      ui_ = &o.add<kelda::Kelda_UIManager>();
      ui_->setEnabled(false);
      manager_->uiMan = ui_;
      o.setActive(true);
    }
    return *manager_;
  }
  kelda::Kelda_UIManager& ui() {
    manager();
    return *ui_;
  }

  void seconds(double s) { world.advance(s, kDt); }
  void frames(int n) { world.frames(n, kDt); }

 private:
  kelda::Kelda_GameManager* manager_ = nullptr;
  kelda::Kelda_UIManager* ui_ = nullptr;
};

}  // namespace kelda_test
