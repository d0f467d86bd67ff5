// The aim camera's jolt: a random knock within shakeAmount on world x and y
// every frame while the timer lasts, then stillness; z never moves.

#include <gtest/gtest.h>

#include "engine/core/world.hpp"
#include "engine/data/registry.hpp"
#include "game/common/look/shake_object.hpp"

namespace {

constexpr float kDt = 1.0f / 64.0f;  // exact in binary, so the timer lands on 0

TEST(LookShake, KnocksTheObjectWithinItsAmountWhileTheTimerLasts) {
  struct Case {
    float power, duration;
    int movingFrames;  // the frame with the timer at exactly 0 still shakes
  };
  const Case cases[] = {{0.05f, 0.25f, 17}, {0.025f, 0.125f, 9}, {0.1f, 0, 1}, {0.1f, -1, 0}};
  for (const Case& c : cases) {
    engine::World world;
    engine::SceneObject& cam = world.create("MainCam");
    cam.setPosition({1, 2, 3});
    auto& shake = cam.add<kelda::Kelda_ShakeObject>();
    world.frame(kDt);  // created with the timer at 0: one knock of amount 0
    EXPECT_EQ(cam.position(), engine::vec3(1, 2, 3));
    shake.ShakeCamera(c.power, c.duration);
    EXPECT_FLOAT_EQ(shake.shakeAmount, c.power);
    int moving = 0;
    for (int f = 0; f < 40; ++f) {
      const engine::vec3 before = cam.position();
      world.frame(kDt);
      const engine::vec3 knock = cam.position() - before;
      EXPECT_FLOAT_EQ(knock.z, 0);
      EXPECT_LE(glm::length(knock), c.power * 1.0001f);
      if (knock != engine::vec3(0)) {
        EXPECT_EQ(moving, f) << "it shakes in one run of frames";
        ++moving;
      }
    }
    EXPECT_EQ(moving, c.movingFrames) << c.duration;
    EXPECT_LT(shake.shakeTimer, 0);
  }
}

TEST(LookShake, BothGamesRegisterItsTwoFields) {
  for (const char* type : {"Kelda_ShakeObject", "Orvex_ShakeObject"}) {
    const engine::TypeInfo* info = engine::Registry::get().find(type);
    ASSERT_NE(info, nullptr) << type;
    EXPECT_NE(info->findField("shakeTimer"), nullptr);
    EXPECT_NE(info->findField("shakeAmount"), nullptr);
  }
}

}  // namespace
