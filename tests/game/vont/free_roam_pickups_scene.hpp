#pragma once
// A small free-roam scene for the pickups, spawners, trails and damage: real
// physics and input, the free-roam manager on its own object (no Vont manager,
// as the free-roam behaviours need none), the player's forms as bodies that
// walk into trigger volumes, and templates built in code.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/data/codec.hpp"
#include "game/vont/free_mode_manager.hpp"
#include "kits/bike/bike_controller.hpp"
#include "kits/car/car_controller.hpp"
#include "tests/game/vont/vont_scene.hpp"

namespace vont_test {

enum class Form { robot, car, bike };

// A template whose root is named `name`, filled by `build`.
inline engine::TemplateRef makeTemplate(const std::string& name,
                                        const std::function<void(engine::SceneObject&)>& build = {}) {
  auto root = std::make_unique<engine::SceneObject>(name);
  if (build) build(*root);
  return engine::TemplateRef{std::make_shared<engine::Prototype>(engine::Prototype{name, std::move(root)})};
}

class FreeRoamScene : public VontScene {
 protected:
  engine::SceneObject& managerObject = world.create("FreeRoam");
  vont::FreeModeManager& manager = managerObject.add<vont::FreeModeManager>();

  // Scene roots named `name` (placed copies keep their template's name).
  std::vector<engine::SceneObject*> named(const std::string& name) const {
    std::vector<engine::SceneObject*> out;
    for (auto& r : world.roots())
      if (r->name == name) out.push_back(r.get());
    return out;
  }

  // A player form far from everything, the manager's current one: a kinematic
  // body with the form's controller.
  engine::SceneObject& form(Form kind, const std::string& tag = "Player") {
    engine::SceneObject& p = body(kind == Form::robot ? "Robot" : kind == Form::car ? "Car" : "Bike", kAway, tag);
    if (kind == Form::car) p.add<kits::CarController>();
    if (kind == Form::bike) p.add<kits::BikeController>();
    manager.activePlayer = &p;
    return p;
  }

  // Moves `player` into the volume at `at` for a frame, then away for a frame.
  void driveThrough(engine::SceneObject& player, vec3 at) {
    player.setPosition(at);
    frames(1);
    player.setPosition(kAway);
    frames(1);
  }

  static constexpr vec3 kAway{-200, 0, 0};
};

}  // namespace vont_test
