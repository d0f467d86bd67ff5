// A steady frame of a busy level, drawn offscreen with its HUD: the renderer,
// the UI and the minimap find what they draw in the world's lists and reuse
// their memory from frame to frame, so they make no heap allocation.

#include <gtest/gtest.h>

#include "engine/input/virtual_input.hpp"
#include "engine/render/render_system.hpp"
#include "engine/ui/ui_system.hpp"
#include "kits/minimap/minimap.hpp"
#include "tests/engine/render/offscreen_gl.hpp"
#include "tests/support/allocation_counter.hpp"
#include "tests/support/vont/vont_playthrough.hpp"

namespace {

using testing_support::allocationsSoFar;

// Notes the allocation count when the render phase reaches it: one made just
// before the render system and one just after bracket that system's work.
template <int N>
struct RenderPhaseStamp : engine::System {
  // The render system's place: systems of one place run in the order they were made.
  static constexpr engine::SystemOrder order = engine::SystemOrder::kRender;
  explicit RenderPhaseStamp(engine::World&) {}
  void render(engine::World&) override { at = allocationsSoFar(); }
  uint64_t at = 0;
};

TEST(SteadyFrame, LevelFourteenDrawsItsSceneHudAndMinimapWithoutAllocating) {
  if (!testing_support::allocationsCounted()) GTEST_SKIP() << "this build keeps the sanitizer's operator new";
  testing_support::OffscreenGl gl;
  REQUIRE_GL(gl);
  vont_test::PlaythroughOptions options;
  options.level = 13;
  options.drive = false;
  vont_test::Playthrough play(options);
  ASSERT_TRUE(play.loaded());
  engine::World& world = play.world();
  // The briefing closes and the robot walks on.
  for (int i = 0; i < 90; ++i) play.step();
  engine::VirtualInput::get().setAxis("Vertical", 0.6f);

  auto& beforeRender = world.system<RenderPhaseStamp<0>>();
  auto& render = world.system<engine::RenderSystem>();
  auto& afterRender = world.system<RenderPhaseStamp<1>>();
  ASSERT_TRUE(render.ok());
  ASSERT_TRUE(render.useOffscreenTarget({320, 180}, false));
  auto& ui = engine::UiSystem::of(world);
  render.addPainter(&ui);
  ui.setScreen({320, 180});
  auto* minimap = world.findObjectOfType<kits::Minimap>();
  ASSERT_NE(minimap, nullptr);
  // Everything in view is drawn once: meshes and pictures go to the GPU.
  for (int i = 0; i < 10; ++i) world.frame(1.0f / 30);

  uint64_t ours = 0, whole = 0;
  for (int i = 0; i < 100; ++i) {
    const uint64_t start = allocationsSoFar();
    world.frame(1.0f / 30);
    whole += allocationsSoFar() - start;
    ASSERT_GE(afterRender.at, beforeRender.at);
    ours += afterRender.at - beforeRender.at;
    // The UI's input pass and the minimap's update once more, counted alone.
    const uint64_t before = allocationsSoFar();
    ui.input(world);
    minimap->onLateFrame();
    ours += allocationsSoFar() - before;
  }
  EXPECT_GT(render.scene().stats().instancesDrawn, 100);
  EXPECT_GT(minimap->drawnIcons(), 0u);
  EXPECT_GT(render.painter().vertices().size(), 100u);
  EXPECT_EQ(ours, 0u) << "allocations by the renderer, the UI and the minimap in 100 frames";
  RecordProperty("allocations_per_whole_frame", std::to_string(static_cast<double>(whole) / 100));
}

}  // namespace
