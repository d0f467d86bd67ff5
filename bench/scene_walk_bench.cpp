// Our own per-frame CPU work as the scene grows: collecting the meshes to draw
// (gathering the enabled mesh renderers, culling them for one camera and
// grouping them into instanced draws) and laying out and batching a UI of 200
// elements, in scenes of 2,000, 10,000 and 50,000 mesh objects. Neither should
// cost more than the work it has: the meshes for the first, the UI alone for
// the second.

#include <benchmark/benchmark.h>

#include <map>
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
#include "engine/ui/text.hpp"
#include "engine/ui/ui_rect.hpp"
#include "engine/ui/ui_system.hpp"

namespace {

using engine::vec2;

struct Gl {
  engine::Window window;
  std::string why;
  bool ok = false;
  Gl() {
    engine::WindowOptions o;
    o.offscreen = true;
    ok = window.open(o, why);
  }
};

Gl& gl() {
  static Gl g;
  return g;
}

// `meshes` mesh objects on a square grid in front of a camera, a sun, and a
// canvas of 40 rows of five UI elements.
struct SceneOf {
  std::unique_ptr<engine::World> world = std::make_unique<engine::World>();
  engine::RenderSystem* render = nullptr;
  engine::UiSystem* ui = nullptr;
  engine::mat4 viewProjection{1};

  explicit SceneOf(int meshes) {
    ui = &world->system<engine::UiSystem>();
    render = &world->system<engine::RenderSystem>();
    render->addPainter(ui);
    auto& cam = world->create("Camera");
    cam.setPosition({0, 30, -60});
    cam.setLocalEulerAngles({30, 0, 0});
    auto& camera = cam.add<engine::Camera>();
    camera.farClip = 400;
    viewProjection = camera.projectionMatrix(1280.0f / 720) * camera.viewMatrix();
    world->create("Sun").add<engine::Light>();
    const int side = static_cast<int>(std::sqrt(static_cast<double>(meshes))) + 1;
    for (int i = 0; i < meshes; ++i) {
      auto& o = world->create("Mesh");
      o.setPosition({static_cast<float>(i % side) * 2.0f - static_cast<float>(side), 0.5f,
                     static_cast<float>(i / side) * 2.0f});
      o.add<engine::MeshRenderer>().mesh = i % 2 ? engine::Primitive::box : engine::Primitive::sphere;
    }
    auto& canvas = world->create("Canvas");
    canvas.add<engine::Canvas>();
    for (int i = 0; i < 40; ++i) {
      vec2 at{static_cast<float>(i % 4) * 320 + 4, static_cast<float>(i / 4) * 70 + 4};
      element(canvas, at, {312, 66}).add<engine::Panel>();
      element(canvas, at + vec2(4, 4), {120, 12}).add<engine::Image>().fillAmount = 0.5f;
      element(canvas, at + vec2(4, 20), {150, 40}).add<engine::Text>().text = "Row " + std::to_string(i);
      auto& b = element(canvas, at + vec2(160, 20), {70, 40});
      b.add<engine::Image>();
      b.add<engine::Button>();
      element(canvas, at + vec2(236, 24), {70, 30}).add<engine::Image>();
    }
  }

  engine::SceneObject& element(engine::SceneObject& parent, vec2 pos, vec2 size) {
    auto& o = world->create("Element", &parent);
    auto& r = o.add<engine::UiRect>();
    r.anchorMin = r.anchorMax = r.pivot = {0, 0};
    r.position = pos;
    r.size = size;
    return o;
  }
};

SceneOf* sceneOf(benchmark::State& state) {
  if (!gl().ok) {
    state.SkipWithError(("no OpenGL through the offscreen driver: " + gl().why).c_str());
    return nullptr;
  }
  static std::map<int64_t, std::unique_ptr<SceneOf>> scenes;
  auto& s = scenes[state.range(0)];
  if (!s) s = std::make_unique<SceneOf>(static_cast<int>(state.range(0)));
  return s.get();
}

void BM_MeshCollection(benchmark::State& state) {
  SceneOf* s = sceneOf(state);
  if (!s) return;
  engine::DrawList list;
  for (auto _ : state) {
    s->render->scene().gather(*s->world);
    s->render->scene().cull(s->viewProjection, false, list);
    benchmark::DoNotOptimize(list.instances.data());
  }
  state.counters["visible"] = static_cast<double>(list.instances.size());
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_MeshCollection)->Arg(2000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMicrosecond);

void BM_UiLayoutInSceneOf(benchmark::State& state) {
  SceneOf* s = sceneOf(state);
  if (!s) return;
  engine::Painter painter;
  for (auto _ : state) {
    painter.clear();
    s->ui->paint(painter, s->render->assets(), {1280, 720});
    benchmark::DoNotOptimize(painter.vertices().data());
  }
  state.counters["vertices"] = static_cast<double>(painter.vertices().size());
}
BENCHMARK(BM_UiLayoutInSceneOf)->Arg(2000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMicrosecond);

}  // namespace
