// A frame of 2,000 built-in meshes and 200 UI elements at 1280x720, drawn
// through SDL's offscreen driver (Mesa's software renderer on a machine
// without a GPU), and the parts of it that are our own CPU work: gathering,
// culling and grouping the meshes, and laying out and batching the UI.

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <memory>
#include <string>

#include "engine/core/world.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/light.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/render_system.hpp"
#include "engine/render/window.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_rect.hpp"
#include "engine/ui/ui_system.hpp"

namespace {

using engine::vec2;
using engine::vec3;

// The window is declared before the world, so the world is destroyed while the window still
// exists. If a step of the constructor fails, ok stays false and why holds the reason, which
// REQUIRE_BENCH reports.
struct Bench {
  engine::Window window;
  std::unique_ptr<engine::World> world;
  engine::RenderSystem* render = nullptr;
  engine::UiSystem* ui = nullptr;
  std::string why;
  bool ok = false;

  Bench() {
    engine::WindowOptions o;
    o.offscreen = true;
    if (!window.open(o, why)) return;
    world = std::make_unique<engine::World>();
    ui = &world->system<engine::UiSystem>();
    render = &world->system<engine::RenderSystem>();
    // The UI system is registered as a painter of the renderer, which is how one world frame
    // covers both meshes and UI.
    render->addPainter(ui);
    if (!render->ok() || !render->useOffscreenTarget({1280, 720}, false)) {
      why = "the renderer did not start";
      return;
    }
    buildScene();
    buildUi();
    ok = true;
  }

  void buildScene() {
    auto& cam = world->create("Camera");
    cam.setPosition({0, 18, -30});
    cam.setLocalEulerAngles({30, 0, 0});
    cam.add<engine::Camera>();
    world->create("Sun").setLocalEulerAngles({45, 30, 0});
    world->find("Sun")->add<engine::Light>();
    const engine::Primitive kinds[] = {engine::Primitive::box, engine::Primitive::sphere, engine::Primitive::capsule,
                                       engine::Primitive::cylinder, engine::Primitive::cone};
    for (int i = 0; i < 2000; ++i) {
      auto& o = world->create("Mesh" + std::to_string(i));
      // Fifty per row and forty rows: x runs from -62 to 60.5 and z from -10 to 87.5, so mesh 51
      // stands at (-59.5, 0.5, -7.5).
      o.setPosition({static_cast<float>(i % 50) * 2.5f - 62, 0.5f, static_cast<float>(i / 50) * 2.5f - 10});
      o.setLocalEulerAngles({0, static_cast<float>(i * 37 % 360), 0});
      auto& r = o.add<engine::MeshRenderer>();
      // Cycling through five shapes, seven reds and three blues gives 105 different pairs of shape
      // and colour, so neighbouring meshes differ and the grouping has real work to do.
      r.mesh = kinds[i % 5];
      r.material.color = {0.3f + 0.7f * static_cast<float>(i % 7) / 6, 0.5f, 0.9f - 0.6f * static_cast<float>(i % 3) / 2, 1};
    }
    auto& ground = world->create("Ground");
    ground.setLocalScale({15, 1, 15});
    ground.add<engine::MeshRenderer>().mesh = engine::Primitive::plane;
  }

  // Both anchors and the pivot sit at the same point, (0, 0), so the position means the same kind
  // of offset for every element.
  engine::SceneObject& element(const std::string& name, engine::SceneObject& parent, vec2 pos, vec2 size) {
    auto& o = world->create(name, &parent);
    auto& r = o.add<engine::UiRect>();
    r.anchorMin = r.anchorMax = r.pivot = {0, 0};
    r.position = pos;
    r.size = size;
    return o;
  }

  // 40 rows of five: a panel, an image with a fill, a text, a button, a slider.
  void buildUi() {
    auto& canvas = world->create("Canvas");
    canvas.add<engine::Canvas>();
    for (int i = 0; i < 40; ++i) {
      // Four columns of 320 and ten rows of 70: row 5 starts at (324, 74). The last panel starts
      // at (964, 634) and ends at (1276, 700), so everything fits the 1280x720 target.
      vec2 at{static_cast<float>(i % 4) * 320 + 4, static_cast<float>(i / 4) * 70 + 4};
      element("Panel", canvas, at, {312, 66}).add<engine::Panel>();
      auto& fill = element("Fill", canvas, at + vec2(4, 4), {120, 12}).add<engine::Image>();
      fill.fillMethod = engine::FillMethod::horizontal;
      // Runs from 0 to 0.975, so the fills differ in width and the first one is empty.
      fill.fillAmount = static_cast<float>(i) / 40;
      element("Text", canvas, at + vec2(4, 20), {150, 40}).add<engine::Text>().text = "Row " + std::to_string(i);
      auto& b = element("Button", canvas, at + vec2(160, 20), {70, 40});
      b.add<engine::Image>();
      b.add<engine::Button>();
      element("Slider", canvas, at + vec2(236, 24), {70, 30}).add<engine::Slider>().value = 0.5f;
    }
  }
};

// Built on the first call and shared by the benchmarks in this file, before their timed loops
// start. A change one of them made to the scene would carry over to those that run later.
Bench& bench() {
  static Bench b;
  return b;
}

// A macro because its return has to leave the benchmark function itself, before the loop.
#define REQUIRE_BENCH(state, b)                                             \
  if (!(b).ok) {                                                            \
    (state).SkipWithError(("no OpenGL through the offscreen driver: " + (b).why).c_str()); \
    return;                                                                 \
  }

void BM_RenderFrame2000Meshes200Ui(benchmark::State& state) {
  Bench& b = bench();
  REQUIRE_BENCH(state, b);
  double ours = 0;
  for (auto _ : state) {
    b.world->frame(1.0f / 60);
    // GL calls may only queue work. Waiting here puts the drawing of this frame inside its own
    // iteration.
    glFinish();
    ours += b.render->ownMs();
  }
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  // The mean of ownMs per frame, to be read beside the full frame time, which also includes the
  // driver.
  state.counters["ours_ms"] = ours / static_cast<double>(state.iterations());
  state.counters["draws"] = b.render->scene().stats().drawCalls;
}
// Wall time, because a software renderer may draw on other threads, whose work this thread's CPU
// time would not show.
BENCHMARK(BM_RenderFrame2000Meshes200Ui)->Unit(benchmark::kMillisecond)->UseRealTime();

// The floor: clearing the same target and waiting for the driver, nothing drawn.
void BM_ClearOnly(benchmark::State& state) {
  // The loop does not use b, but building it opens the window whose GL context the calls below
  // need.
  Bench& b = bench();
  REQUIRE_BENCH(state, b);
  for (auto _ : state) {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glFinish();
  }
}
BENCHMARK(BM_ClearOnly)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ScenePrepare2000Meshes(benchmark::State& state) {
  Bench& b = bench();
  REQUIRE_BENCH(state, b);
  auto* camera = b.world->findObjectOfType<engine::Camera>();
  // Computed once, as the camera does not move during the loop. The float literal matters: 1280 /
  // 720 in integers would be 1.
  const engine::mat4 vp = camera->projectionMatrix(1280.0f / 720) * camera->viewMatrix();
  engine::DrawList list;
  for (auto _ : state) {
    // Gathering comes first, since culling picks from what was gathered. Both are repeated in
    // every iteration, as for a new frame.
    b.render->scene().gather(*b.world);
    b.render->scene().cull(vp, false, list);
    benchmark::DoNotOptimize(list.instances.data());
  }
  // The list is declared outside the loop so that the result of the last pass can be counted here.
  state.counters["visible"] = static_cast<double>(list.instances.size());
  state.counters["batches"] = static_cast<double>(list.batches.size());
}
BENCHMARK(BM_ScenePrepare2000Meshes)->Unit(benchmark::kMicrosecond);

void BM_UiLayoutAndBatch200(benchmark::State& state) {
  Bench& b = bench();
  REQUIRE_BENCH(state, b);
  engine::Painter painter;
  for (auto _ : state) {
    // The painter is reused, so it is emptied first to keep one pass's output from piling onto the
    // next.
    painter.clear();
    // The layout is an argument, so it is worked out anew before each build and is part of the
    // measured time.
    b.ui->build(painter, b.render->assets(), b.ui->layout());
    benchmark::DoNotOptimize(painter.vertices().data());
  }
  state.counters["vertices"] = static_cast<double>(painter.vertices().size());
  state.counters["batches"] = static_cast<double>(painter.batches().size());
}
BENCHMARK(BM_UiLayoutAndBatch200)->Unit(benchmark::kMicrosecond);

}  // namespace
