#pragma once
// A GL context through SDL's offscreen driver for tests that draw, and a
// scene written to a temporary content folder and loaded into a world.

#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/world.hpp"
#include "engine/data/content.hpp"
#include "engine/data/scene_file.hpp"
#include "engine/render/window.hpp"
#include "tests/support/temp_dir.hpp"

namespace testing_support {

struct OffscreenGl {
  engine::Window window;
  std::string why;
  bool ok;
  OffscreenGl() {
    engine::WindowOptions options;
    options.offscreen = true;
    ok = window.open(options, why);
  }
};

#define REQUIRE_GL(gl)                                                                           \
  if (!(gl).ok) GTEST_SKIP() << "no OpenGL context through SDL's offscreen driver (" << (gl).why \
                             << "); this machine cannot run the render checks"

// Makes `dir` the content folder for as long as it lives.
class ContentFolder {
 public:
  ContentFolder() { engine::Content::get().setRoot(dir.path()); }
  ~ContentFolder() { engine::Content::get().clear(); }
  ContentFolder(const ContentFolder&) = delete;
  ContentFolder& operator=(const ContentFolder&) = delete;

  // Writes the scene and puts its objects into `world`; false (with the errors
  // added to the test's failures) when it does not load.
  bool load(engine::World& world, const nlohmann::json& scene) {
    dir.write("scene.json", scene.dump());
    engine::SceneFiles files(engine::Content::get());
    engine::LoadedScene loaded = files.loadScene("scene.json");
    for (auto& e : loaded.errors) ADD_FAILURE() << e.text();
    if (!loaded.ok()) return false;
    for (auto& root : loaded.roots) world.adopt(std::move(root));
    return true;
  }

  TempDir dir{"vont-render"};
};

}  // namespace testing_support
