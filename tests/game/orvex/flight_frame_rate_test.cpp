// A plane gliding without throttle sinks and noses down alike whatever the
// frame rate: at 18, 30 and 144 frames a second it keeps to the path it flies
// at 60 (within 10 cm), sampled every half second for three seconds. Run once a
// frame, the glide's push and nose drop would leave the 18 fps plane metres
// lower after three seconds, its nose some 7 degrees higher.

#include <ostream>
#include <string>
#include <vector>

#include "tests/game/orvex/flight_fixture.hpp"

namespace orvex_test {
namespace {

struct Sample {
  vec3 position;
  float pitch;
};

// One plane in a world of its own.
class GlideRun : public OrvexFlightTest {
 public:
  void TestBody() override {}

  // Three seconds of hands-off glide from 20 m/s level flight.
  std::vector<Sample> glide(int fps) {
    place(kFlyingHeight, 20, 0);
    stick(0, 0);
    frame();  // the probe finds nothing below
    std::vector<Sample> path;
    for (int half = 0; half < 6; ++half) {
      for (int i = 0; i < fps / 2; ++i) world.frame(1.0 / fps);
      path.push_back({plane.position(), signedAngle(plane.eulerAngles().x)});
    }
    return path;
  }
};

class OrvexFlightFrameRate : public ::testing::TestWithParam<int> {};

TEST_P(OrvexFlightFrameRate, TheGlideKeepsToTheSixtyFramePath) {
  const std::vector<Sample> reference = GlideRun().glide(60);
  const std::vector<Sample> path = GlideRun().glide(GetParam());
  ASSERT_EQ(path.size(), reference.size());
  // A frame's nose drops come after its physics steps have levelled the nose a
  // little, so a slow frame shows the nose up to one frame's drops lower.
  const float frameDrops = 60.0f / static_cast<float>(GetParam());
  for (size_t i = 0; i < path.size(); ++i) {
    const float at = 0.5f * static_cast<float>(i + 1);
    EXPECT_NEAR(path[i].position.y, reference[i].position.y, 0.1f) << at << " s";
    EXPECT_NEAR(path[i].position.z, reference[i].position.z, 0.1f) << at << " s";
    EXPECT_NEAR(path[i].pitch, reference[i].pitch, frameDrops) << at << " s";
  }
  // It did glide: it sank and the nose went down.
  EXPECT_LT(path.back().position.y, kFlyingHeight - 30);
  EXPECT_GT(path.back().pitch, 5);
}

INSTANTIATE_TEST_SUITE_P(FramesPerSecond, OrvexFlightFrameRate, ::testing::Values(18, 30, 144),
                         [](const ::testing::TestParamInfo<int>& rate) { return std::to_string(rate.param) + "fps"; });

}  // namespace
}  // namespace orvex_test
