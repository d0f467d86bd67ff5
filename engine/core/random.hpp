#pragma once
// A seedable random source. Integer ranges exclude their maximum; float ranges
// include both ends.

#include <cstdint>
#include <random>

namespace engine {

class Random {
 public:
  explicit Random(uint64_t seed = 5489u) : engine_(seed) {}
  void seed(uint64_t s) { engine_.seed(s); }

  int range(int minInclusive, int maxExclusive);        // min when max <= min
  float range(float minInclusive, float maxInclusive);  // either order
  float value();                                        // 0..1 inclusive
  bool chance(float probability) { return value() < probability; }

  // The process-wide source that game code uses; the runner seeds it.
  static Random& global();

 private:
  std::mt19937_64 engine_;
};

}  // namespace engine
