// 200 animation controllers with two layers each: a base layer that walks and
// stands by a float parameter (cross-fading between them), and a second layer
// blended over it at half weight. The cost of a whole frame.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/anim/animator.hpp"
#include "engine/core/world.hpp"

namespace {

constexpr int kFigures = 200;
// The clips' tracks address these children by name, so a limb renamed here must be renamed in the
// "path" entries below as well.
const char* const kLimbs[] = {"LeftLeg", "RightLeg", "LeftArm", "RightArm", "Body"};

engine::AnimClipRef clip(const char* text) {
  auto c = std::make_shared<engine::AnimClip>();
  std::string why;
  // A clip the engine rejects becomes null and the reason is dropped; controller() passes the null
  // on and the benchmark skips itself.
  if (!engine::parseAnimClip(engine::json::parse(text), *c, why)) return nullptr;
  return c;
}

std::shared_ptr<engine::AnimController> controller() {
  // Each arm swings with the opposite leg, and the limbs' keys at 0 and 0.8 are equal, so the loop
  // closes without a jump.
  auto walk = clip(R"({"length": 0.8, "loop": true, "tracks": [
    {"path": "LeftLeg", "property": "rotation", "keys": [[0, [35, 0, 0]], [0.4, [-35, 0, 0]], [0.8, [35, 0, 0]]]},
    {"path": "RightLeg", "property": "rotation", "keys": [[0, [-35, 0, 0]], [0.4, [35, 0, 0]], [0.8, [-35, 0, 0]]]},
    {"path": "LeftArm", "property": "rotation", "keys": [[0, [-30, 0, 0]], [0.4, [30, 0, 0]], [0.8, [-30, 0, 0]]]},
    {"path": "RightArm", "property": "rotation", "keys": [[0, [30, 0, 0]], [0.4, [-30, 0, 0]], [0.8, [30, 0, 0]]]},
    {"path": "Body", "property": "position", "keys": [[0, [0, 1.2, 0]], [0.2, [0, 1.26, 0]], [0.4, [0, 1.2, 0]]]}]})");
  auto idle = clip(R"({"length": 2, "loop": true, "tracks": [
    {"path": "LeftLeg", "property": "rotation", "keys": [[0, [0, 0, 0]], [2, [0, 0, 0]]]},
    {"path": "RightLeg", "property": "rotation", "keys": [[0, [0, 0, 0]], [2, [0, 0, 0]]]},
    {"path": "Body", "property": "position", "keys": [[0, [0, 1.2, 0]], [1, [0, 1.22, 0]], [2, [0, 1.2, 0]]]}]})");
  auto wave = clip(R"({"length": 0.6, "loop": true, "tracks": [
    {"path": "RightArm", "property": "rotation", "keys": [[0, [0, 0, 150]], [0.3, [0, 0, 120]], [0.6, [0, 0, 150]]]},
    {"path": "LeftArm", "property": "scale", "keys": [[0, [1, 1, 1]], [0.6, [1, 1.1, 1]]]}]})");
  if (!walk || !idle || !wave) return nullptr;

  auto c = std::make_shared<engine::AnimController>();
  c->parameters.push_back({"Speed", engine::AnimParameter::Type::number, 0});
  // Transitions name states by their place in this list, Idle 0 and Walk 1, and parameters by
  // theirs, Speed 0. Reordering either list changes what the transitions below mean.
  engine::AnimLayerInfo base{"Base", 1, 0, {{"Idle", idle, 1}, {"Walk", walk, 1}}, {}};
  using K = engine::AnimCondition::Kind;
  base.transitions.push_back({0, 1, {{0, K::above, 0.5f}}, 0.2f, -1});
  base.transitions.push_back({1, 0, {{0, K::below, 0.5f}}, 0.2f, -1});
  c->layers.push_back(base);
  // Wave turns RightArm, which Walk turns too, so a walking figure has one property fed by both
  // layers.
  c->layers.push_back({"Wave", 0, 0, {{"Wave", wave, 1}}, {}});
  return c;
}

void BM_Anim200ControllersTwoLayers(benchmark::State& state) {
  auto shared = controller();
  if (!shared) {
    state.SkipWithError("the clips did not parse");
    return;
  }
  engine::World world;
  std::vector<engine::Animator*> animators;
  // One controller is shared by all the figures, while speed, parameter values and layer weights
  // are set on each animator. The pointers gathered here are used after more figures are added, so
  // an animator has to stay at its address.
  for (int i = 0; i < kFigures; ++i) {
    auto& figure = world.create("Figure" + std::to_string(i));
    for (const char* limb : kLimbs) world.create(limb, &figure);
    auto& a = figure.add<engine::Animator>();
    a.controller = shared;
    // Five speeds from 0.8 to 1.2 in steps of 0.1, so that the figures do not all sample their
    // clips at the same times.
    a.speed = 0.8f + 0.4f * static_cast<float>(i % 5) / 4;
    animators.push_back(&a);
  }
  // The first frame runs outside the timed loop, which keeps start-up work out of the result.
  world.frame(1.0f / 60);
  for (auto* a : animators) a->setLayerWeight(1, 0.5f);
  long frame = 0;
  for (auto _ : state) {
    // Every figure starts or stops walking once a second, at its own moment.
    ++frame;
    // The integer division holds the value for 60 frames. Figure 0 gets 0 up to frame 59 and 1
    // from frame 60 to 119; figure 10 does the same ten frames earlier. With 200 figures spread
    // over 60 offsets, three or four switch in each frame, so the cross-fading load stays even.
    for (int i = 0; i < kFigures; ++i) animators[i]->setFloat("Speed", ((frame + i) / 60) % 2 ? 1.0f : 0.0f);
    world.frame(1.0f / 60);
  }
  // Counted once, after the last frame: a check that the transitions took place, not an average.
  int walking = 0;
  for (auto* a : animators) walking += a->currentState() == "Walk";
  state.counters["walking"] = walking;
}

BENCHMARK(BM_Anim200ControllersTwoLayers)->Unit(benchmark::kMicrosecond);

}  // namespace
