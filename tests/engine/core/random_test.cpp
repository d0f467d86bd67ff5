// The random source's range rules and its reproducibility under a seed.

#include <algorithm>
#include <ostream>
#include <set>

#include <gtest/gtest.h>

#include "engine/core/random.hpp"

namespace {

struct IntCase {
  int min, max;
  int lowest, highest;  // what draws can give
};

void PrintTo(const IntCase& c, std::ostream* os) {
  *os << "range(" << c.min << ", " << c.max << "): " << c.lowest << " to " << c.highest;
}

class RandomInt : public ::testing::TestWithParam<IntCase> {};

TEST_P(RandomInt, MaximumIsExcluded) {
  const IntCase& c = GetParam();
  // A fixed seed makes the run repeatable, so a failure comes back on the next run.
  engine::Random random(7);
  std::set<int> seen;
  // With at most ten possible values, 5000 draws leave practically no chance of missing one.
  for (int i = 0; i < 5000; ++i) seen.insert(random.range(c.min, c.max));
  EXPECT_EQ(*seen.begin(), c.lowest);
  EXPECT_EQ(*seen.rbegin(), c.highest);
  // Matching ends plus a matching number of distinct values rule out gaps: for -5 to 4 that is 4 +
  // 5 + 1 = 10 values.
  EXPECT_EQ(static_cast<int>(seen.size()), c.highest - c.lowest + 1) << "every value in between comes up";
}

INSTANTIATE_TEST_SUITE_P(Random, RandomInt,
                         ::testing::Values(IntCase{0, 10, 0, 9}, IntCase{-5, 5, -5, 4}, IntCase{0, 2, 0, 1},
                                           IntCase{3, 4, 3, 3},
                                           // An empty or reversed range gives its minimum.
                                           IntCase{5, 5, 5, 5}, IntCase{7, 2, 7, 7}));

struct FloatCase {
  float a, b;
  float lowest, highest;  // the range, whichever order it was given in
};

void PrintTo(const FloatCase& c, std::ostream* os) {
  *os << "range(" << c.a << ", " << c.b << "): " << c.lowest << " to " << c.highest;
}

class RandomFloat : public ::testing::TestWithParam<FloatCase> {};

TEST_P(RandomFloat, BothEndsAreIncluded) {
  const FloatCase& c = GetParam();
  engine::Random random(11);
  // Each bound starts at the opposite end, so the first draw can move both.
  float lo = c.highest, hi = c.lowest;
  for (int i = 0; i < 20000; ++i) {
    float v = random.range(c.a, c.b);
    ASSERT_GE(v, c.lowest);
    ASSERT_LE(v, c.highest);
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  const float span = c.highest - c.lowest;
  // The ends need only be approached. For 0 to 1 the smallest draw must lie within 0.001 of 0,
  // where about 20 of the 20000 draws should fall. For 3 to 3 the span is 0, so every draw must be
  // exactly 3.
  EXPECT_LE(lo - c.lowest, span * 1e-3f);
  EXPECT_LE(c.highest - hi, span * 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Random, RandomFloat,
                         ::testing::Values(FloatCase{0, 1, 0, 1}, FloatCase{-2.5f, 2.5f, -2.5f, 2.5f},
                                           FloatCase{10, 1, 1, 10}, FloatCase{3, 3, 3, 3}));

TEST(Random, ValueAndChanceStayInRange) {
  engine::Random random(3);
  int hits = 0;
  for (int i = 0; i < 10000; ++i) {
    float v = random.value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    ASSERT_FALSE(random.chance(0));
    hits += random.chance(0.25f);
  }
  // 10000 draws at 0.25 give 2500 expected hits. The standard deviation is about 43, so a
  // tolerance of 250 is nearly six of them.
  EXPECT_NEAR(hits, 2500, 250);
}

TEST(Random, SameSeedSameDraws) {
  auto draws = [](engine::Random& r) {
    // A double holds these ints and floats exactly, so the vectors can be compared without a
    // tolerance.
    std::vector<double> out;
    for (int i = 0; i < 100; ++i) {
      out.push_back(r.range(0, 1000));
      out.push_back(r.range(-1.0f, 1.0f));
      out.push_back(r.value());
    }
    return out;
  };
  engine::Random a(42), b(42), c(43);
  const auto first = draws(a);
  EXPECT_EQ(first, draws(b));
  EXPECT_NE(first, draws(c));
  // Seeding again starts the same sequence over.
  a.seed(42);
  EXPECT_EQ(first, draws(a));
  engine::Random::global().seed(42);
  EXPECT_EQ(first, draws(engine::Random::global()));
}

}  // namespace
