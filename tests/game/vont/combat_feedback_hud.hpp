/*
 * Loads the gameplay scene from the content folder, moves its Canvas into the caller's world and
 * switches off the layers beside the combat feedback. The constructor then looks up the hit marker
 * and the damage direction, which tests drive through the game's own damage calls. The accessors
 * find the drawn objects by path on each call, so tests can read their active flags and colours.
 * The world owns the objects and must outlive this struct.
 */
#pragma once
// The combat feedback of Vont's mission HUD as "Vont_GamePlay" ships it: the
// canvas of the real scene file, adopted into a test's world with only its
// combat feedback layer shown, and a camera at the origin looking along +z.

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/world.hpp"
#include "engine/data/content.hpp"
#include "engine/data/scene_file.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/image.hpp"
#include "kits/weapons/damage_direction.hpp"
#include "kits/weapons/hit_marker.hpp"

namespace vont_test {

struct CombatFeedbackCanvas {
  explicit CombatFeedbackCanvas(engine::World& world) : camera(world.create("Camera")) {
    content.mount(std::make_shared<engine::DirectorySource>(std::string(VONT_SOURCE_DIR) + "/content"));
    engine::SceneFiles files(content);
    auto scene = files.loadScene("scenes/vont_gameplay.json");
    EXPECT_TRUE(scene.ok()) << (scene.errors.empty() ? "" : scene.errors[0].text());
    // Adopting moves the root out of the loaded scene; the other roots never enter the world.
    for (auto& root : scene.roots)
      if (root->name == "Canvas") canvas = &world.adopt(std::move(root));
    if (!canvas) {
      ADD_FAILURE() << "no Canvas in the gameplay scene";
      return;
    }
    // Two levels are narrowed in turn: first the canvas to Gameplay, then Gameplay to
    // CombatFeedback.
    for (auto& child : canvas->children()) child->setActive(child->name == "Gameplay");
    if (engine::SceneObject* gameplay = canvas->find("Gameplay"))
      for (auto& child : gameplay->children()) child->setActive(child->name == "CombatFeedback");
    marker = world.findObjectOfType<kits::HitMarker>();
    indicator = world.findObjectOfType<kits::DamageDirection>();
    EXPECT_NE(marker, nullptr);
    EXPECT_NE(indicator, nullptr);
    camera.add<engine::Camera>();
  }

  // The path is relative to the CombatFeedback layer and must name an existing object.
  engine::SceneObject& at(const std::string& path) const {
    engine::SceneObject* o = canvas->find("Gameplay/CombatFeedback/" + path);
    EXPECT_NE(o, nullptr) << path;
    return *o;
  }
  engine::SceneObject& mark() const { return at("HitMarker/Mark"); }
  engine::SceneObject& pointer() const { return at("DamageDirection/Pointer"); }
  engine::SceneObject& flash() const { return at("DamageDirection/Flash"); }
  float alpha(const engine::SceneObject& o) const { return o.get<engine::Image>()->color.a; }

  engine::Content content;
  engine::SceneObject& camera;
  engine::SceneObject* canvas = nullptr;
  kits::HitMarker* marker = nullptr;
  kits::DamageDirection* indicator = nullptr;
};

}  // namespace vont_test
