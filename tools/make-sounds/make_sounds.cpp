// Writes the game's sound effects into a folder as 16-bit mono WAV files, made
// from oscillators, noise and envelopes. Usage: make-sounds [OUT_DIR]
// (default content/sounds). The same seed gives the same files every time.

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <random>
#include <string>

#include "engine/audio/wav_encoder.hpp"

namespace {

// Renders a table of short mono clips, each described by a file name, a length and a function from
// time to amplitude. main walks the table in order, render samples the function once per tick, and
// the encoded result goes straight to disk. The filtered-noise voices share one running value,
// lowpass, which main clears before each clip.
constexpr int kRate = 22050;
constexpr float kPi = 3.14159265f;

using Voice = std::function<float(float t, std::mt19937& rng)>;

// Reseeds for each call, so adding or reordering sounds leaves the noise in the others unchanged.
engine::SoundClip render(float seconds, const Voice& voice) {
  engine::SoundClip clip;
  clip.sampleRate = kRate;
  std::mt19937 rng(7);
  const int n = static_cast<int>(seconds * kRate);
  for (int i = 0; i < n; ++i) {
    float v = voice(static_cast<float>(i) / kRate, rng);
    // Clamping first bounds the result to ±30000, so the narrowing cast can't overflow 16 bits.
    clip.samples.push_back(static_cast<int16_t>(std::clamp(v, -1.0f, 1.0f) * 30000));
  }
  return clip;
}

float noise(std::mt19937& rng) { return std::uniform_real_distribution<float>(-1, 1)(rng); }
float decay(float t, float rate) { return std::exp(-t * rate); }
// With a changing hz the heard pitch is the slope of hz * t: 1100 - 4000 * t falls at 8000 Hz per
// second, reaching 460 Hz at 0.08 s.
float sine(float t, float hz) { return std::sin(2 * kPi * hz * t); }
float square(float t, float hz) { return sine(t, hz) >= 0 ? 1.0f : -1.0f; }
// A rise over `a` seconds so clips start without a click.
float attack(float t, float a) { return std::min(1.0f, t / a); }

struct Sound {
  const char* file;
  float seconds;
  Voice voice;
};

}  // namespace

int main(int argc, char** argv) {
  const std::filesystem::path out = argc > 1 ? argv[1] : "content/sounds";
  std::filesystem::create_directories(out);
  // Captured by reference below, so it must outlive the table.
  float lowpass = 0;
  const Sound sounds[] = {
      {"button_click.wav", 0.06f, [](float t, auto&) { return 0.6f * sine(t, 1800) * decay(t, 90); }},
      {"button_back.wav", 0.08f, [](float t, auto&) { return 0.6f * sine(t, 1100 - 4000 * t) * decay(t, 60); }},
      {"typing_tick.wav", 0.02f, [](float t, auto& r) { return 0.5f * noise(r) * decay(t, 300); }},
      // Loops: whole numbers of cycles so they repeat without a seam.
      {"engine_hum.wav", 1.0f, [](float t, auto&) {
         return 0.35f * (0.6f * square(t, 55) + 0.3f * sine(t, 110) + 0.1f * sine(t, 165 + 3 * sine(t, 4)));
       }},
      {"siren.wav", 2.0f, [](float t, auto&) {
         // Integral of 700 + 250 * sin(pi * t): pitch peaks at 950 Hz at 0.5 s, dips to 450 at 1.5
         // s, and completes 1400 whole cycles in 2 s.
         const float phase = 2 * kPi * (700 * t + 250 / kPi * (1 - std::cos(kPi * t)));
         return 0.4f * std::sin(phase);
       }},
      {"gun_shot.wav", 0.25f, [&lowpass](float t, auto& r) {
         // Moves 35% of the way to fresh noise each sample; smaller factors below give a duller
         // rumble.
         lowpass += 0.35f * (noise(r) - lowpass);
         return 0.9f * lowpass * decay(t, 22) + 0.4f * sine(t, 90) * decay(t, 30);
       }},
      {"missile_launch.wav", 1.2f, [&lowpass](float t, auto& r) {
         lowpass += 0.08f * (noise(r) - lowpass);
         // The 1.2 matches the clip length, so the noise fades to zero at the end.
         return attack(t, 0.05f) * (2.5f * lowpass * (1 - t / 1.2f) + 0.2f * sine(t, 300 + 500 * t) * decay(t, 3));
       }},
      {"explosion.wav", 1.6f, [&lowpass](float t, auto& r) {
         lowpass += 0.04f * (noise(r) - lowpass);
         return std::clamp(5.0f * lowpass * decay(t, 2.8f) + 0.5f * sine(t, 45) * decay(t, 5), -1.0f, 1.0f);
       }},
      {"footstep_left.wav", 0.12f, [](float t, auto& r) { return (0.5f * noise(r) * decay(t, 60) + 0.5f * sine(t, 120) * decay(t, 40)); }},
      {"footstep_right.wav", 0.12f, [](float t, auto& r) { return (0.5f * noise(r) * decay(t, 70) + 0.5f * sine(t, 105) * decay(t, 40)); }},
      {"coin.wav", 0.35f, [](float t, auto&) { return 0.5f * sine(t, t < 0.08f ? 988 : 1319) * decay(t, 9); }},
      {"ring.wav", 0.5f, [](float t, auto&) { return 0.4f * (sine(t, 880) + 0.5f * sine(t, 1320)) * decay(t, 6); }},
      {"transform.wav", 1.0f, [](float t, auto&) { return 0.4f * square(t, 200 + 600 * t) * attack(t, 0.1f) * decay(t, 2.5f); }},
      {"bullet_hit.wav", 0.15f, [](float t, auto& r) { return 0.6f * (noise(r) * 0.5f + sine(t, 2400)) * decay(t, 40); }},
      {"win.wav", 1.4f, [](float t, auto&) {
         const float notes[] = {523.3f, 659.3f, 784.0f, 1046.5f};
         // The last note holds once the steps run out: t = 0.9 gives 5, capped to 3.
         const int i = std::min(3, static_cast<int>(t / 0.18f));
         // Decay restarts from each note's own start time.
         return 0.45f * sine(t, notes[i]) * decay(t - 0.18f * i, i == 3 ? 2.5f : 8);
       }},
      {"lose.wav", 1.4f, [](float t, auto&) {
         const float notes[] = {392.0f, 349.2f, 311.1f, 261.6f};
         const int i = std::min(3, static_cast<int>(t / 0.25f));
         return 0.45f * square(t, notes[i]) * 0.5f * decay(t - 0.25f * i, i == 3 ? 2 : 6);
       }},
  };
  for (const Sound& s : sounds) {
    // Otherwise a clip would begin with the previous one's leftover level.
    lowpass = 0;
    // The temporary stream closes at the end of this statement, before the path is printed.
    std::ofstream(out / s.file, std::ios::binary) << engine::encodeWav(render(s.seconds, s.voice));
    std::cout << (out / s.file).string() << "\n";
  }
  return 0;
}
