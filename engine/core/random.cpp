/*
 * Draws integers and floats from one 64-bit Mersenne Twister, so a seed fixes the sequence.
 */
#include "engine/core/random.hpp"

namespace engine {

int Random::range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // The distribution includes both bounds, hence the minus one.
  std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
  return d(engine_);
}

float Random::range(float a, float b) {
  if (a > b) std::swap(a, b);
  // Draw on a 2^24 grid so both ends can come out.
  constexpr uint32_t steps = 1u << 24;
  // k runs from 0 to 2^24 inclusive, all exact as floats.
  uint32_t k = static_cast<uint32_t>(engine_() % (steps + 1));
  return a + (b - a) * (static_cast<float>(k) / static_cast<float>(steps));
}

float Random::value() { return range(0.0f, 1.0f); }

Random& Random::global() {
  static Random r;
  return r;
}

}  // namespace engine
