// Level 10's ring course flown as a player with a keyboard flies it: every input
// is key-like (0 or ±1, written as keys write them), roll and pitch keys held or
// let go, full throttle. The plane must take off, pass the five rings in order
// and never bank or pitch past what the keys ask for.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <string>

#include "engine/input/virtual_input.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/vont/vont_game_manager.hpp"
#include "kits/plane/aeroplane_controller.hpp"
#include "tests/support/vont/vont_playthrough.hpp"

namespace {

using engine::vec3;

float headingOf(vec3 v) { return glm::degrees(std::atan2(v.x, v.z)); }
float turnFrom(float from, float to) { return std::fmod(to - from + 540.0f, 360.0f) - 180.0f; }

// Presses keys towards the next ring: a roll key while the ring is off to that
// side, the pull-up or push-down key while it is above or below.
class KeyPilot {
 public:
  int passed = 0;                  // rings flown through
  float steepestBank = 0, steepestNose = 0;
  bool flew = false;

  void operator()(engine::SceneObject& p) {
    auto* m = vont::Vont_GameManager::instance.get();
    auto* plane = p.get<kits::AeroplaneController>();
    if (!m || !plane || !m->activeObjective) return;
    auto& in = engine::VirtualInput::get();
    const auto key = [&](const char* axis, float value) { in.setAxis(axis, value, engine::AxisSource::digital); };
    const engine::SceneObject* ring = nextRing(*m->activeObjective);
    if (!ring) {
      key("Horizontal", 0), key("Vertical", 0);
      return;
    }
    const vec3 to = ring->position() - p.position();
    const float error = turnFrom(headingOf(p.forward()), headingOf(to));
    const float bank = -glm::degrees(std::asin(std::clamp(p.right().y, -1.0f, 1.0f)));
    if (plane->grounded()) {
      key("Throttle", 1);
      key("Horizontal", std::abs(error) > 2 ? std::copysign(1.0f, error) : 0.0f);
      key("Vertical", plane->forwardSpeed() > 30 ? -1.0f : 0.0f);
      return;
    }
    flew = true;
    // The throttle keys hold a speed the turns between the rings can be flown at.
    key("Throttle", plane->forwardSpeed() < 48 ? 1.0f : plane->forwardSpeed() > 54 ? -1.0f : 0.0f);
    steepestBank = std::max(steepestBank, std::abs(bank));
    steepestNose = std::max(steepestNose, std::abs(glm::degrees(std::asin(std::clamp(p.forward().y, -1.0f, 1.0f)))));
    // Let go a little before the nose is on the ring: the wings take a moment to level.
    // A ring close abeam would only be circled: fly on straight and come round wider.
    const float flat = std::max(1.0f, std::hypot(to.x, to.z));
    const float speed = plane->forwardSpeed();
    const bool circling = std::abs(error) > 60 && flat < 3.5f * speed;  // a full-bank turn's radius is about 3 s of flight
    // Aim within a few metres of the ring's middle (its opening is 18 m wide).
    const float slack = std::max(1.0f, glm::degrees(std::atan2(4.0f, flat))) + std::abs(bank) * 0.15f;
    key("Horizontal", !circling && std::abs(error) > slack ? std::copysign(1.0f, error) : 0.0f);
    // Aim the path at the ring: pull or push while the climb angle is off the line to it.
    const vec3 v = plane->rigidbody->velocity();
    const float path = glm::degrees(std::asin(std::clamp(v.y / std::max(1.0f, glm::length(v)), -1.0f, 1.0f)));
    const float wanted = std::clamp(glm::degrees(std::atan2(to.y, flat)), -10.0f, 12.0f);
    key("Vertical", wanted > path + 2 ? -1.0f : wanted < path - 2 ? 1.0f : 0.0f);
  }

 private:
  // The first ring not yet flown through: a passed ring goes (inactive or
  // removed) and the next shows a second later, so a ring never seen active is
  // still ahead.
  const engine::SceneObject* nextRing(engine::SceneObject& objective) {
    const engine::SceneObject* next = nullptr;
    std::set<std::string> showing;
    for (size_t i = 0; i < objective.childCount(); ++i) {
      engine::SceneObject* r = objective.child(i);
      if (!r || !r->compareTag("Rings")) continue;
      if (r->activeSelf()) {
        seen_.insert(r->name);
        showing.insert(r->name);
      }
      if (!next && (r->activeSelf() || !seen_.count(r->name))) next = r;
    }
    passed = 0;
    for (const std::string& name : seen_) passed += showing.count(name) ? 0 : 1;
    return next;
  }
  std::set<std::string> seen_;
};

TEST(PlaythroughLevel10Keys, TheRingCourseFlownWithKeysOnly) {
  vont_test::PlaythroughOptions options;
  options.level = 9;
  options.prefs = {{"UnlockedLevels", 9}, {"Reward", 40}, {"ShootingStatus", 1}};
  KeyPilot pilot;
  options.pilot = [&pilot](playtest::Playthrough&, std::set<std::string>&) {
    auto* m = vont_test::VontLevel::manager();
    engine::SceneObject* p = m ? m->activePlayer.get() : nullptr;
    if (!p || !p->get<kits::AeroplaneController>()) return false;
    pilot(*p);
    return true;
  };
  vont_test::Playthrough play(options);
  ASSERT_TRUE(play.loaded());
  while (play.now() < 240 && pilot.passed < 5 && play.outcome() == vont_test::Outcome::none) play.step();
  std::printf("  keys only: %d rings in %.0f s, bank at most %.0f deg, nose at most %.0f deg\n", pilot.passed, play.now(),
              pilot.steepestBank, pilot.steepestNose);
  EXPECT_TRUE(pilot.flew);
  EXPECT_EQ(pilot.passed, 5) << "all five rings";
  EXPECT_NE(play.outcome(), vont_test::Outcome::lost);
  EXPECT_LT(pilot.steepestBank, 50) << "no wing-over";
  EXPECT_LT(pilot.steepestNose, 30) << "no loop";
}

}  // namespace
