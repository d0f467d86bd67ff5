// Loading the Vont city (content/templates/vont/city.json, written by
// tools/make-city/make_city.py): the template alone into its stored tree, and
// the preview scene into a world and one frame of 0.02 s (one physics step), in
// which the city's static colliders enter the physics world; and whole frames of
// the preview drawn at 1280x720 through SDL's offscreen driver (Mesa's software
// renderer on a machine without a GPU), from the preview camera and from a
// driver's eye on a downtown street.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <vector>

#include <epoxy/gl.h>

#include "engine/core/world.hpp"
#include "engine/data/content.hpp"
#include "engine/data/scene_file.hpp"
#include "engine/data/scene_manager.hpp"
#include "engine/render/render_system.hpp"
#include "engine/render/window.hpp"

namespace {

std::filesystem::path contentFolder() {
  return std::filesystem::path(__FILE__).parent_path().parent_path() / "content";
}

void BM_LoadVontCityTemplate(benchmark::State& state) {
  engine::Content content;
  content.mount(std::make_shared<engine::DirectorySource>(contentFolder()));
  for (auto _ : state) {
    engine::SceneFiles files(content);  // a fresh loader: no template cached
    std::vector<engine::LoadError> errors;
    auto city = files.loadTemplate("templates/vont/city.json", errors);
    if (!city || !errors.empty()) state.SkipWithError("the city template did not load");
    benchmark::DoNotOptimize(city);
  }
}
BENCHMARK(BM_LoadVontCityTemplate)->Unit(benchmark::kMillisecond);

void BM_VontCityPreviewFirstFrame(benchmark::State& state) {
  engine::Content& content = engine::Content::get();
  auto source = std::make_shared<engine::DirectorySource>(contentFolder());
  content.mount(source);
  for (auto _ : state) {
    engine::SceneFiles::shared().clearTemplates();
    engine::World world;
    if (!world.system<engine::SceneManager>().loadNow("scenes/vont_city_preview.json")) {
      state.SkipWithError("the preview scene did not load");
      break;
    }
    world.frame(0.02f);  // one physics step
  }
  content.unmount(*source);
}
BENCHMARK(BM_VontCityPreviewFirstFrame)->Unit(benchmark::kMillisecond);

// The preview scene in a world that draws into a 1280x720 offscreen target.
struct CityView {
  engine::Window window;
  std::unique_ptr<engine::World> world;
  engine::RenderSystem* render = nullptr;
  bool ok = false;

  CityView() {
    engine::WindowOptions o;
    o.offscreen = true;
    std::string why;
    if (!window.open(o, why)) return;
    engine::Content::get().mount(std::make_shared<engine::DirectorySource>(contentFolder()));
    world = std::make_unique<engine::World>();
    render = &world->system<engine::RenderSystem>();
    if (!render->ok() || !render->useOffscreenTarget({1280, 720}, false)) return;
    ok = world->system<engine::SceneManager>().loadNow("scenes/vont_city_preview.json");
  }
};

CityView& cityView() {
  static CityView v;
  return v;
}

void frames(benchmark::State& state, engine::vec3 position, engine::vec3 angles) {
  CityView& v = cityView();
  if (!v.ok) {
    state.SkipWithError("no OpenGL through the offscreen driver, or the preview did not load");
    return;
  }
  engine::SceneObject* camera = v.world->find("Preview Camera");
  camera->setPosition(position);
  camera->setLocalEulerAngles(angles);
  v.world->frame(1.0f / 60);  // textures and shadow map settle
  glFinish();
  for (auto _ : state) {
    v.world->frame(1.0f / 60);
    glFinish();
  }
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["draws"] = v.render->scene().stats().drawCalls;
  state.counters["instances"] = v.render->scene().stats().instancesDrawn;
}

void BM_VontCityPreviewFrameOverview(benchmark::State& state) { frames(state, {255, 105, -250}, {17, 318, 0}); }
BENCHMARK(BM_VontCityPreviewFrameOverview)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_VontCityPreviewFrameStreet(benchmark::State& state) { frames(state, {3.5f, 2.2f, -60}, {3, 0, 0}); }
BENCHMARK(BM_VontCityPreviewFrameStreet)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
