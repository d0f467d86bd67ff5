#pragma once
// The HUD canvas of the "Vont_GamePlay" scene file, adopted on its own into a
// world: what the scene's UI holds, without the city and the levels running.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/world.hpp"
#include "engine/data/content.hpp"
#include "engine/data/scene_file.hpp"

namespace vont_test {

class GameplayCanvas : public ::testing::Test {
 protected:
  void SetUp() override {
    content.mount(std::make_shared<engine::DirectorySource>(contentFolder()));
    engine::SceneFiles files(content);
    auto scene = files.loadScene("scenes/vont_gameplay.json");
    ASSERT_TRUE(scene.ok()) << scene.errors[0].text();
    for (auto& root : scene.roots)
      if (root->name == "Canvas") canvas = &world.adopt(std::move(root));
    ASSERT_NE(canvas, nullptr);
  }

  static std::string contentFolder() { return std::string(VONT_SOURCE_DIR) + "/content"; }
  engine::SceneObject& at(const std::string& path) {
    engine::SceneObject* o = canvas->find(path);
    EXPECT_NE(o, nullptr) << path;
    return *o;
  }

  engine::Content content;
  engine::World world;
  engine::SceneObject* canvas = nullptr;
};

}  // namespace vont_test
