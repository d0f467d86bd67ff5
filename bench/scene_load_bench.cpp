// Loading a scene file of 1,000, 5,000 and 50,000 objects, against parsing the
// same JSON alone; the same load from a parsed document of the whole file;
// the engine's JSON reader alone; and where a load's time goes, step by step.

#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/component.hpp"
#include "engine/data/content.hpp"
#include "engine/data/json_reader.hpp"
#include "engine/data/json_scanner.hpp"
#include "engine/data/registry.hpp"
#include "engine/data/scene_file.hpp"

namespace {

// Carries one field each of an integer, a float, a vector and a reference to another object, so a
// load has to convert several kinds of value and resolve a link.
class BenchCrate : public engine::Behaviour {
 public:
  int hits = 0;
  float speed = 0;
  engine::vec3 offset{0};
  engine::Ref<engine::SceneObject> other;
};
// The registered name and the field names must match the "type" and the keys that sceneOf writes.
ENGINE_REGISTER(BenchCrate, engine::Behaviour, "BenchCrate") {
  type.field("hits", &BenchCrate::hits)
      .field("speed", &BenchCrate::speed)
      .field("offset", &BenchCrate::offset)
      .field("other", &BenchCrate::other);
}

// In-memory content: one scene file.
class MemorySource : public engine::ContentSource {
 public:
  explicit MemorySource(std::string text) : text_(std::move(text)) {}
  // Ignores the path and returns a copy of the text, so each load's time includes copying the
  // whole scene once.
  std::optional<std::string> read(std::string_view) const override { return text_; }
  bool exists(std::string_view) const override { return true; }
  std::vector<std::string> files() const override { return {"scene.json"}; }
  std::string describe() const override { return "memory"; }

 private:
  std::string text_;
};

// Every object is written at the top level with no parent, which is why the load benchmarks can
// expect as many roots as objects.
std::string sceneOf(int count) {
  nlohmann::json objects = nlohmann::json::array();
  for (int i = 0; i < count; ++i) {
    // nlohmann reads a braced list as an object when each entry is a pair starting with a string,
    // and as an array otherwise. Hence the extra braces around the component: they make an array
    // holding one object. The reference points to object i / 2, so crate 7 names c3 and crate 0
    // names itself; a target never comes later in the file than the object naming it.
    objects.push_back({{"name", "Crate" + std::to_string(i)},
                       {"id", "c" + std::to_string(i)},
                       {"tag", "Box"},
                       {"position", {i * 0.5, 0, i * 0.25}},
                       {"rotation", {0, i % 360, 0}},
                       {"components",
                        {{{"type", "BenchCrate"},
                          {"hits", i},
                          {"speed", 1.5},
                          {"offset", {1, 2, 3}},
                          {"other", {{"object", "c" + std::to_string(i / 2)}}}}}}});
  }
  return nlohmann::json{{"name", "Bench"}, {"objects", objects}}.dump();
}

// Builds the text for each size once and keeps it for the whole run. References into a std::map
// stay valid when other sizes are added, so callers may hold on to the result.
const std::string& sceneText(int64_t count) {
  static std::map<int64_t, std::string> texts;
  auto& text = texts[count];
  if (text.empty()) text = sceneOf(static_cast<int>(count));
  return text;
}

void BM_ParseJsonOnly(benchmark::State& state) {
  const std::string& text = sceneText(state.range(0));
  // The parsed document is a temporary, so freeing it is part of the measured time.
  for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(text));
  state.SetLabel(std::to_string(text.size() / 1024) + " KiB");
}
BENCHMARK(BM_ParseJsonOnly)->Arg(1000)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);

void BM_LoadScene(benchmark::State& state) {
  engine::Content content;
  // Mounted once, outside the loop, so producing the text is not measured.
  content.mount(std::make_shared<MemorySource>(sceneText(state.range(0))));
  engine::SceneFiles files(content);
  for (auto _ : state) {
    auto scene = files.loadScene("scene.json");
    // Checking the number of roots as well as ok() means that a load that came out short is
    // reported as an error instead of as a fast time.
    if (!scene.ok() || scene.roots.size() != static_cast<size_t>(state.range(0)))
      state.SkipWithError("scene did not load");
    // The scene goes out of scope here, so this benchmark counts freeing the trees too.
    // BM_LoadSceneSteps separates the two.
    benchmark::DoNotOptimize(scene);
  }
}
BENCHMARK(BM_LoadScene)->Arg(1000)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);

// The document route: the whole file parsed into one document, then built
// (what templates and SceneFiles::build go through).
void BM_LoadSceneFromDocument(benchmark::State& state) {
  engine::Content content;
  content.mount(std::make_shared<MemorySource>(sceneText(state.range(0))));
  engine::SceneFiles files(content);
  for (auto _ : state) {
    // The two steps stay nested so that the parsed document is handed straight to build. The check
    // below is the same as in BM_LoadScene, which keeps the two routes comparable.
    auto scene = files.build(files.parse("scene.json"));
    if (!scene.ok() || scene.roots.size() != static_cast<size_t>(state.range(0)))
      state.SkipWithError("scene did not load");
    benchmark::DoNotOptimize(scene);
  }
}
BENCHMARK(BM_LoadSceneFromDocument)->Arg(1000)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);

// The engine's reader (its quick scanner, duplicate-key and depth checks) into
// a document, freed with it; against BM_ParseJsonOnly.
void BM_ReadJson(benchmark::State& state) {
  const std::string& text = sceneText(state.range(0));
  for (auto _ : state) {
    auto read = engine::readJson(text);
    if (!read.ok()) state.SkipWithError("text did not read");
    // The result is freed at the end of each iteration, as the temporary in BM_ParseJsonOnly is.
    benchmark::DoNotOptimize(read);
  }
}
BENCHMARK(BM_ReadJson)->Arg(1000)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);

// The parser events alone, into a handler that keeps nothing: nlohmann's
// parser against the engine's scanner, which the reader runs first.
class IgnoreEvents : public nlohmann::json_sax<nlohmann::json> {
 public:
  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool start_object(std::size_t) override { return true; }
  bool end_object() override { return true; }
  bool start_array(std::size_t) override { return true; }
  bool end_array() override { return true; }
  bool key(string_t&) override { return true; }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }
};

void BM_JsonEventsOnly(benchmark::State& state) {
  const std::string& text = sceneText(state.range(0));
  // The second argument chooses the parser: 0 for nlohmann's, 1 for the engine's scanner.
  const bool scanner = state.range(1) != 0;
  IgnoreEvents ignore;
  for (auto _ : state) {
    // Both branches come down to one bool. For the scanner any outcome other than done counts as a
    // failure, so a scan that gave up early cannot pass for a quick one.
    const bool read = scanner ? engine::scanJson(text, ignore) == engine::JsonScan::done
                              : nlohmann::json::sax_parse(text, &ignore);
    if (!read) state.SkipWithError("text did not read");
  }
}
// The product gives four runs: each of the two sizes with each parser. The empty first name leaves
// the object count unlabelled in the output.
BENCHMARK(BM_JsonEventsOnly)
    ->ArgsProduct({{5000, 50000}, {0, 1}})
    ->ArgNames({"", "scanner"})
    ->Unit(benchmark::kMillisecond);

// A load's steps timed one by one (milliseconds each): reading, parsing and
// building the trees, which go together; freeing the trees. And the same for
// the parse alone (parse, free).
using Clock = std::chrono::steady_clock;
// Moves start forward to the moment just read, so calls in a row time adjoining stretches with
// nothing lost between them. If the readings were 0, 30 and 34 ms, two calls would return 30 and
// 4.
double msSince(Clock::time_point& start) {
  const auto now = Clock::now();
  const double ms = std::chrono::duration<double, std::milli>(now - start).count();
  start = now;
  return ms;
}

void BM_LoadSceneSteps(benchmark::State& state) {
  engine::Content content;
  content.mount(std::make_shared<MemorySource>(sceneText(state.range(0))));
  engine::SceneFiles files(content);
  double load = 0, freeTrees = 0;
  for (auto _ : state) {
    auto at = Clock::now();
    // Unlike BM_LoadScene this does not check the result; it only splits the time.
    engine::LoadedScene scene = files.loadScene("scene.json");
    load += msSince(at);
    // Emptied by hand so that the release falls between two clock readings. Left to the end of the
    // scope, it would happen after the last one and be missed.
    scene.roots.clear();
    freeTrees += msSince(at);
  }
  const double n = static_cast<double>(state.iterations());
  // The sums cover all iterations, so dividing by their number gives the mean milliseconds per
  // load.
  state.counters["load_ms"] = load / n;
  state.counters["free_trees_ms"] = freeTrees / n;
}
BENCHMARK(BM_LoadSceneSteps)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);

void BM_ParseJsonOnlySteps(benchmark::State& state) {
  const std::string& text = sceneText(state.range(0));
  double parse = 0, freeDocument = 0;
  for (auto _ : state) {
    auto at = Clock::now();
    auto doc = nlohmann::json::parse(text);
    parse += msSince(at);
    // Assigning null replaces the document's value and so frees its whole tree here, inside the
    // second timed stretch.
    doc = nullptr;
    freeDocument += msSince(at);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["parse_ms"] = parse / n;
  state.counters["free_document_ms"] = freeDocument / n;
}
BENCHMARK(BM_ParseJsonOnlySteps)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);

}  // namespace
