// Particle effects drawn through SDL's offscreen driver: a burst shows where
// it is, in its colour, hides behind what stands in front of it and is gone
// once its particles have lived out their life.

#include <gtest/gtest.h>

#include "engine/render/render_system.hpp"
#include "tests/engine/render/offscreen_gl.hpp"

namespace {

using nlohmann::json;
using testing_support::ContentFolder;
using testing_support::OffscreenGl;

constexpr glm::ivec2 kSize{320, 180};

json object(std::string name, json position, json components, json scale = {1, 1, 1}) {
  return {{"name", std::move(name)},
          {"position", std::move(position)},
          {"scale", std::move(scale)},
          {"components", std::move(components)}};
}

// Twenty still particles, 1 m across, living half a second, at `position`.
json burst(json position, bool additive) {
  return object("Burst", std::move(position),
                {{{"type", "ParticleEffect"}, {"looping", false}, {"duration", 0.05}, {"emissionRate", 0},
                  {"burst", 20}, {"speed", 0}, {"lifetime", 0.5}, {"startColor", {1, 0, 0, 1}},
                  {"endColor", {1, 0, 0, 1}}, {"startSize", 1}, {"endSize", 1}, {"additive", additive}}});
}

// A camera 5 m behind the origin looking along +Z at a black background.
json stage(json objects) {
  json all = {object("Camera", {0, 0, -5},
                     {{{"type", "Camera"}, {"clearFlags", "solidColor"}, {"backgroundColor", {0, 0, 0}}}}),
              object("Look", {0, 0, 0}, {{{"type", "RenderSettings"}, {"ambientColor", {1, 1, 1}}}})};
  for (auto& o : objects) all.push_back(o);
  return {{"name", "Stage"}, {"objects", all}};
}

struct RedPixels {
  int count = 0;
  double meanX = 0;
  int particleDraws = 0;
};

RedPixels redPixels(const engine::Bitmap& b) {
  RedPixels r;
  for (int y = 0; y < b.height; ++y)
    for (int x = 0; x < b.width; ++x) {
      const uint8_t* p = b.at(x, y);
      if (p[0] > 150 && p[1] < 60 && p[2] < 60) {
        ++r.count;
        r.meanX += x;
      }
    }
  if (r.count) r.meanX /= r.count;
  return r;
}

// The red pixels of each frame of a scene, drawn `frames` times at 60 per second.
std::vector<RedPixels> draw(const json& scene, int frames) {
  engine::World world;
  auto& render = world.system<engine::RenderSystem>();
  ContentFolder content;
  std::vector<RedPixels> seen;
  if (!render.useOffscreenTarget(kSize, false) || !content.load(world, scene)) {
    ADD_FAILURE() << "the scene does not draw";
    return seen;
  }
  for (int i = 0; i < frames; ++i) {
    world.frame(1.0f / 60);
    seen.push_back(redPixels(render.readPixels()));
    seen.back().particleDraws = render.scene().stats().particleDraws;
  }
  return seen;
}

TEST(ParticleRender, ABurstShowsWhereItIsInEitherBlendAndGoesAfterItsLife) {
  OffscreenGl gl;
  REQUIRE_GL(gl);
  for (bool additive : {true, false}) {
    SCOPED_TRACE(additive ? "additive" : "covering");
    // 1 m left of the middle: seen from 5 m, a little left of the picture's centre.
    const std::vector<RedPixels> seen = draw(stage({burst({-1, 0, 0}, additive)}), 40);
    ASSERT_EQ(seen.size(), 40u);
    EXPECT_GT(seen.front().count, 100);
    EXPECT_EQ(seen.front().particleDraws, 1) << "the twenty sprites go in one draw";
    EXPECT_LT(seen.front().meanX, kSize.x / 2 - 10);
    EXPECT_GT(seen.front().meanX, kSize.x / 4);
    EXPECT_EQ(seen.back().count, 0) << "two thirds of a second on, the half-second particles are gone";
    EXPECT_EQ(seen.back().particleDraws, 0);
  }
}

TEST(ParticleRender, AWallInFrontHidesABurst) {
  OffscreenGl gl;
  REQUIRE_GL(gl);
  json wall = object("Wall", {-1, 0, -2},
                     {{{"type", "MeshRenderer"}, {"mesh", "box"}, {"material", {{"color", {0, 1, 0, 1}}}}}},
                     {3, 3, 0.2});
  const std::vector<RedPixels> seen = draw(stage({burst({-1, 0, 0}, true), wall}), 1);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen.front().particleDraws, 1) << "drawn, and hidden by the wall's depth";
  EXPECT_EQ(seen.front().count, 0);
}

}  // namespace
