// Texture scrolling: TextureOffsetMoving steps ten times a second, OffSetMoving follows the clock.

#include <gtest/gtest.h>

#include <ostream>

#include "engine/core/world.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "game/common/off_set_moving.hpp"
#include "game/common/texture_offset_moving.hpp"

namespace {

// Members are initialised in the order they are declared: the world, then the belt made in it,
// then the renderer added to the belt. Reordering them would use a reference before it is bound.
class TextureOffsetTest : public ::testing::Test {
 protected:
  engine::World world;
  engine::SceneObject& belt = world.create("Belt");
  engine::MeshRenderer& renderer = belt.add<engine::MeshRenderer>();
};

struct StepCase {
  float speed;
  double seconds;
  float expected;
};

void PrintTo(const StepCase& c, std::ostream* os) {
  *os << "speed " << c.speed << " for " << c.seconds << " s: offset " << c.expected;
}

class TextureOffsetSteps : public TextureOffsetTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(TextureOffsetSteps, VerticalOffsetGrowsBySpeedEachTenthOfASecond) {
  const StepCase& c = GetParam();
  // Starting x at 0.7 makes the first step visible, because that step sets it to 0.
  renderer.material.textureOffset = {0.7f, 0};
  belt.add<common::TextureOffsetMoving>().speed = c.speed;
  // The extra 0.005 s is half a frame, so that rounding cannot drop a step due exactly at
  // c.seconds, yet it is too short to add one. At speed -0.5 for 0.3 s the steps at 0.1, 0.2 and
  // 0.3 give -1.5.
  world.advance(c.seconds + 0.005, 0.01f);
  // The horizontal offset is held at 0 from the first step on.
  EXPECT_FLOAT_EQ(renderer.material.textureOffset.x, c.seconds >= 0.1 ? 0.0f : 0.7f);
  EXPECT_NEAR(renderer.material.textureOffset.y, c.expected, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Cases, TextureOffsetSteps,
                         ::testing::Values(StepCase{0.1f, 1.0, 1.0f},    // ten steps, no wrapping
                                           StepCase{0.1f, 0.25, 0.2f},   // steps at 0.1 and 0.2
                                           StepCase{-0.5f, 0.3, -1.5f},
                                           StepCase{0.1f, 0.05, 0.0f}));  // the first step comes at 0.1 s

TEST_F(TextureOffsetTest, TextureOffsetMovingStandsStillWhilePaused) {
  belt.add<common::TextureOffsetMoving>().speed = 0.1f;
  // Five steps of 0.1 reach 0.5. Were the pause ignored, the next second would add ten more and
  // end at 1.5.
  world.advance(0.505, 0.01f);
  world.time.timeScale = 0;
  world.advance(1.0, 0.01f);
  EXPECT_NEAR(renderer.material.textureOffset.y, 0.5f, 1e-4f);
}

TEST_F(TextureOffsetTest, OffSetMovingFollowsTheClockSideways) {
  auto& scroll = belt.add<common::OffSetMoving>();
  EXPECT_FLOAT_EQ(scroll.scrollSpeed, 0.5f);
  world.advance(3.0, 0.02f);
  // Comparing with the world's own clock leaves out how the frames add up; the next check ties the
  // result to 3 s times 0.5.
  EXPECT_NEAR(renderer.material.textureOffset.x, static_cast<float>(world.time.time) * 0.5f, 1e-4f);
  EXPECT_NEAR(renderer.material.textureOffset.x, 1.5f, 0.02f);  // not wrapped
  EXPECT_FLOAT_EQ(renderer.material.textureOffset.y, 0);
}

TEST_F(TextureOffsetTest, WithoutARendererNothingMoves) {
  engine::SceneObject& bare = world.create("Bare");
  bare.add<common::TextureOffsetMoving>().speed = 0.1f;
  bare.add<common::OffSetMoving>();
  world.advance(0.5, 0.02f);
  // After half a second of frames both components still hold null, so their updates have to cope
  // with a missing renderer.
  EXPECT_EQ(bare.get<common::TextureOffsetMoving>()->Rmaterial, nullptr);
  EXPECT_EQ(bare.get<common::OffSetMoving>()->rend, nullptr);
}

}  // namespace
