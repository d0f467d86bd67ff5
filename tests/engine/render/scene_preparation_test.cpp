// A scene loaded in the background with a renderer present: its pictures go
// to the GPU in the frames before it replaces the current scene (at the end of
// a frame), so the frame that first draws it loads nothing.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/core/log.hpp"
#include "engine/data/scene_manager.hpp"
#include "engine/render/render_system.hpp"
#include "engine/ui/ui_system.hpp"
#include "tests/engine/render/offscreen_gl.hpp"

namespace {

using nlohmann::json;

TEST(ScenePreparation, PicturesOfTheNextSceneLoadBeforeItIsShown) {
  testing_support::OffscreenGl gl;
  REQUIRE_GL(gl);
  testing_support::ContentFolder content;
  // A picture that exists but does not decode: reading it logs an error, which
  // tells when it was read. One on a mesh, one on an image inside an inactive panel.
  content.dir.write("mesh.png", "not a picture");
  content.dir.write("panel.png", "not a picture either");
  json mesh = {{"name", "Crate"},
               {"components", {{{"type", "MeshRenderer"}, {"material", {{"texture", "mesh.png"}}}}}}};
  json panel = {{"name", "Canvas"},
                {"components", {{{"type", "Canvas"}}}},
                {"children", {{{"name", "Hidden"}, {"active", false},
                               {"components", {{{"type", "Image"}, {"sprite", "panel.png"}}}}}}}};
  content.dir.write("next.json", json{{"name", "Next"}, {"objects", {mesh, panel}}}.dump());
  content.dir.write("first.json", json{{"name", "First"}, {"objects", json::array()}}.dump());

  engine::World world;
  auto& scenes = world.system<engine::SceneManager>();
  auto& ui = world.system<engine::UiSystem>();
  auto& render = world.system<engine::RenderSystem>();
  render.addPainter(&ui);
  ASSERT_TRUE(render.useOffscreenTarget({320, 180}, false));
  ASSERT_TRUE(scenes.loadNow("first.json"));
  world.frame(1.0f / 60);

  engine::log::Capture log;
  auto load = scenes.loadSceneAsync("next.json");
  // The file is read on a worker thread; frames go on until it is in.
  for (int i = 0; i < 5000 && !load->done; ++i) {
    world.frame(1.0f / 60);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_TRUE(load->done);
  ASSERT_NE(world.find("Crate"), nullptr);
  // Both pictures were read before the frame that swapped the scenes ended,
  // so before any frame drew the new scene.
  EXPECT_EQ(log.count(".png'"), 2);
}

TEST(ScenePreparation, TheUiPutsItsPicturesOnTheGpuInSlicesOfItsBudget) {
  testing_support::OffscreenGl gl;
  REQUIRE_GL(gl);
  testing_support::ContentFolder content;
  // Pictures that do not decode log one error each when read, which counts them.
  json images = json::array();
  for (int i = 0; i < 3; ++i) {
    content.dir.write("p" + std::to_string(i) + ".png", "not a picture");
    images.push_back({{"name", "I" + std::to_string(i)},
                      {"components", {{{"type", "Image"}, {"sprite", "p" + std::to_string(i) + ".png"}}}}});
  }
  json canvas = {{"name", "Canvas"}, {"components", {{{"type", "Canvas"}}}}, {"children", images}};
  content.dir.write("ui.json", json{{"name", "Ui"}, {"objects", {canvas}}}.dump());

  engine::World world;
  auto& ui = world.system<engine::UiSystem>();
  auto& render = world.system<engine::RenderSystem>();
  ASSERT_TRUE(render.useOffscreenTarget({320, 180}, false));
  engine::LoadedScene scene = engine::SceneFiles::shared().loadScene("ui.json");
  ASSERT_TRUE(scene.ok());

  engine::log::Capture log;
  // With no time to spare, one picture a call.
  EXPECT_FALSE(ui.prepareScene(scene.roots, true, 0));
  EXPECT_EQ(log.count(".png'"), 1);
  EXPECT_FALSE(ui.prepareScene(scene.roots, false, 0));
  EXPECT_TRUE(ui.prepareScene(scene.roots, false, 0));
  EXPECT_EQ(log.count(".png'"), 3);
  EXPECT_TRUE(ui.prepareScene(scene.roots, false, 0)) << "nothing left";
  EXPECT_EQ(log.count(".png'"), 3);
}

}  // namespace
