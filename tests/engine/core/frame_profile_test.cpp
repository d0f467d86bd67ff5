/*
 * Runs five frames with a profile attached for the middle three, and checks that time is recorded
 * under the types of a behaviour with a frame hook and of a system, while both run the same with
 * or without it.
 */
#include "engine/core/frame_profile.hpp"

#include <gtest/gtest.h>

#include "engine/core/world.hpp"

namespace {

class Busy : public engine::Behaviour {
 public:
  int frames = 0;
  void onFrame() override { ++frames; }
};

class Quiet : public engine::Behaviour {};

struct CountingSystem : engine::System {
  static constexpr engine::SystemOrder order = engine::SystemOrder::kPhysics;
  explicit CountingSystem(engine::World&) {}
  int steps = 0;
  void physicsStep(engine::World&, float) override { ++steps; }
};

// A profile collects only while it is set, and names what the time went to.
TEST(FrameProfile, CollectsByBehaviourClassAndSystemWhileSet) {
  engine::World world;
  auto& busy = world.create("A").add<Busy>();
  world.create("B").add<Quiet>();
  auto& system = world.system<CountingSystem>();
  world.frame(0.02f);

  engine::FrameProfile profile;
  world.profile = &profile;
  world.frames(3, 0.02f);
  // The world holds a plain pointer to the profile, so it is cleared once collecting ends; 1 + 3 +
  // 1 frames give the expected 5.
  world.profile = nullptr;
  world.frame(0.02f);

  EXPECT_EQ(busy.frames, 5) << "profiling does not change what runs";
  EXPECT_EQ(system.steps, 5);
  EXPECT_TRUE(profile.behaviours.count(typeid(Busy)));
  EXPECT_FALSE(profile.behaviours.count(typeid(Quiet))) << "a behaviour without hooks is never visited";
  EXPECT_TRUE(profile.systems.count(typeid(CountingSystem)));
  EXPECT_GE(profile.behaviours[typeid(Busy)], 0.0);
}

}  // namespace
