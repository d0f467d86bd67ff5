// The playthrough harness on a level of no game: a yard built in code with a car
// and one objective, a spot with a trigger volume. Whatever game a Level stands
// for, the autopilot closes its briefing, drives the car onto the objective's
// spot with virtual inputs only (through a given route first) and stops there.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/physics/collider.hpp"
#include "engine/ui/button.hpp"
#include "tests/kits/kit_builders.hpp"
#include "tests/support/case_names.hpp"
#include "tests/support/playthrough.hpp"
#include "tests/support/trigger_zone.hpp"

namespace {

using engine::vec3;
using playtest::Outcome;

// Won once the car stands still within 2.5 m of the spot's centre.
class Yard : public playtest::Level {
 public:
  Yard(vec3 spot, bool briefing) : spotAt_(spot), briefing_(briefing) {}

  void preset(const playtest::PlaythroughOptions&) override {}
  bool load(engine::World& world, const playtest::PlaythroughOptions&) override {
    world_ = &world;
    kit_build::systems(world);
    kit_build::flatGround(world, 400);
    car_ = &kit_build::placeCar(world, kit_build::carTree("Car"), vec3(0));
    objective_ = &world.create("Objective");
    testing_support::triggerZone(world, "Spot", spotAt_, vec3(4, 2, 4), "Untagged", objective_);
    if (briefing_) {
      box_ = &world.create("Briefing");
      box_->add<engine::Button>().setAction([this] {
        closedAt = world_->time.unscaledTime;
        box_->setActive(false);
      });
    }
    return true;
  }

  engine::Ref<engine::Component> running() const override { return car_; }
  void useMenu(playtest::Playthrough&) override {}
  Outcome outcome() const override {
    const vec3 at = car_->object().position();
    if (playtest::flatDistance(at, spotAt_) < 2.5f && std::abs(car_->speed()) < 1) won_ = true;
    return won_ ? Outcome::won : Outcome::none;
  }
  bool over() const override { return won_; }

  engine::SceneObject* player() const override { return &car_->object(); }
  engine::SceneObject* objective() const override { return objective_; }
  int objectivesDone() const override { return won_ ? 1 : 0; }
  std::vector<engine::SceneObject*> boxes() const override { return {box_}; }
  std::vector<engine::SceneObject*> transformButtons() const override { return {}; }
  engine::SceneObject* nextLevelButton() const override { return nullptr; }
  int reward() const override { return 0; }
  int unlocked() const override { return 0; }

  kits::CarController* car_ = nullptr;
  double closedAt = -1;  // when the briefing's button was tapped

 private:
  vec3 spotAt_;
  bool briefing_;
  engine::World* world_ = nullptr;
  engine::SceneObject* objective_ = nullptr;
  engine::SceneObject* box_ = nullptr;
  mutable bool won_ = false;
};

struct YardCase {
  const char* name;
  vec3 spot;
  std::vector<vec3> route;  // points to pass before heading for the spot
  bool briefing;
  double within;  // game seconds the drive may take
};

void PrintTo(const YardCase& c, std::ostream* os) {
  *os << "the spot at " << c.spot.x << ", " << c.spot.z;
  for (const vec3& p : c.route) *os << " by " << p.x << ", " << p.z;
  if (c.briefing) *os << " after a briefing";
}

class YardDrive : public ::testing::TestWithParam<YardCase> {};

TEST_P(YardDrive, TheAutopilotParksOnTheObjectivesSpot) {
  const YardCase& c = GetParam();
  playtest::PlaythroughOptions options;
  options.limit = c.within;
  options.route = {c.route};
  auto owned = std::make_unique<Yard>(c.spot, c.briefing);
  Yard& yard = *owned;
  playtest::Playthrough play(std::move(owned), options);
  ASSERT_TRUE(play.loaded());
  std::vector<float> closest(c.route.size(), 1e9f);
  while (play.outcome() == Outcome::none && play.now() < c.within) {
    play.step();
    for (size_t i = 0; i < c.route.size(); ++i)
      closest[i] = std::min(closest[i], playtest::flatDistance(yard.car_->object().position(), c.route[i]));
  }
  const vec3 at = yard.car_->object().position();
  ASSERT_EQ(play.outcome(), Outcome::won) << "the car at " << at.x << ", " << at.z << " after " << play.now() << " s";
  for (size_t i = 0; i < c.route.size(); ++i) EXPECT_LT(closest[i], 8) << "route point " << i;
  if (c.briefing) {
    EXPECT_GE(yard.closedAt, 0.6) << "the briefing is read before it is closed";
    EXPECT_LT(yard.closedAt, 1.0);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Yards, YardDrive,
    ::testing::Values(YardCase{"AheadOnTheRight", vec3(15, 0, 60), {}, false, 40},
                      YardCase{"Behind", vec3(0, 0, -40), {}, false, 40},
                      YardCase{"ByARoute", vec3(0, 0, 60), {vec3(-30, 0, 30)}, false, 50},
                      YardCase{"AfterABriefing", vec3(0, 0, 50), {}, true, 40}),
    testing_support::ByName());

}  // namespace
