// Loading the Vont city (content/templates/vont/city.json, written by
// tools/make-city/make_city.py): the template alone into its stored tree, and
// the preview scene into a world and one frame of 0.02 s (one physics step), in
// which the city's static colliders enter the physics world.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/world.hpp"
#include "engine/data/content.hpp"
#include "engine/data/scene_file.hpp"
#include "engine/data/scene_manager.hpp"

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

}  // namespace
