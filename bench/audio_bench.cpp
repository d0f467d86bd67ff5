// 64 sound sources playing at once, each with its pitch changed every frame:
// the cost of a whole frame on the silent backend, and on OpenAL Soft when a
// device opens (skipped otherwise).

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/audio/audio_listener.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"

namespace {

constexpr int kSources = 64;

// One second of a 220 Hz tone, mono, 44.1 kHz.
engine::SoundClipRef tone() {
  // 220 whole periods fit into the 44100 samples, so the looped tone joins up without a click. The
  // peak of 8000 stays well inside the 16-bit range.
  auto clip = std::make_shared<engine::SoundClip>();
  clip->samples.resize(44100);
  for (size_t i = 0; i < clip->samples.size(); ++i)
    clip->samples[i] = static_cast<int16_t>(8000 * std::sin(2 * 3.14159265 * 220 * static_cast<double>(i) / 44100));
  return clip;
}

void runSources(benchmark::State& state, bool device) {
  // Declared before the world, so it is destroyed after it and still covers the world's teardown.
  engine::log::Capture quiet;
  // The switch is shared by the whole process, so it is set before this world is asked for its
  // audio system and put back to false right after, leaving later worlds without a device.
  engine::AudioSystem::useDevice(device);
  auto world = std::make_unique<engine::World>();
  auto& audio = world->system<engine::AudioSystem>();
  engine::AudioSystem::useDevice(false);
  if (device && audio.silent()) {
    state.SkipWithError("no audio device opened");
    return;
  }
  world->create("Listener").add<engine::AudioListener>();
  const engine::SoundClipRef clip = tone();
  std::vector<engine::AudioSource*> sources;
  for (int i = 0; i < kSources; ++i) {
    auto& o = world->create("Source" + std::to_string(i));
    // A grid of eight by eight, 3 apart: source 0 is at x -12, z 0 and source 63 at x 9, z 21. The
    // even sources, every other column, are the spatial ones.
    o.setPosition({static_cast<float>(i % 8) * 3 - 12, 0, static_cast<float>(i / 8) * 3});
    auto& s = o.add<engine::AudioSource>();
    s.clip = clip;
    s.loop = true;
    s.spatial = i % 2 == 0;
    s.volume = 0.2f;
    s.play();
    sources.push_back(&s);
  }
  world->frame(1.0f / 60);
  int playing = 0;
  for (auto* s : sources) playing += s->isPlaying();
  // With fewer sources playing, the timing would look better than it is, so the run is skipped
  // instead.
  if (playing != kSources) {
    state.SkipWithError("not every source started");
    return;
  }
  long frame = 0;
  for (auto _ : state) {
    ++frame;
    // The pitch swings between 0.5 and 1.5, about 126 frames a cycle. Adding i shifts each
    // source's phase, so they differ within a frame.
    for (int i = 0; i < kSources; ++i)
      sources[i]->pitch = 1.0f + 0.5f * std::sin(0.05f * static_cast<float>(frame) + static_cast<float>(i));
    world->frame(1.0f / 60);
  }
  state.counters["sources"] = kSources;
  // Shows which backend the numbers belong to.
  state.SetLabel(audio.backend().name());
}

void BM_Audio64SourcesPitchEveryFrame_Silent(benchmark::State& state) { runSources(state, false); }
void BM_Audio64SourcesPitchEveryFrame_OpenAL(benchmark::State& state) { runSources(state, true); }

BENCHMARK(BM_Audio64SourcesPitchEveryFrame_Silent)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Audio64SourcesPitchEveryFrame_OpenAL)->Unit(benchmark::kMicrosecond);

}  // namespace
