// Delayed and repeating calls by method name on the scaled clock.

#include <ostream>

#include "engine/core/log.hpp"
#include "tests/engine/core/probe.hpp"

namespace coretest {
namespace {

using engine::SceneObject;
using Frames = std::vector<int64_t>;

struct DueCase {
  const char* name;
  float dt;
  float delay;
  float rate;  // 0: a one-shot call
  int frames;
  Frames fired;
};

// GoogleTest finds this overload through the namespace of DueCase and uses it to describe the
// parameter when a case fails.
void PrintTo(const DueCase& c, std::ostream* os) {
  *os << c.name << ": after " << c.delay << " s" << (c.rate > 0 ? " repeating" : "") << " in frames of " << c.dt
      << " s, fires " << c.fired.size() << " times in " << c.frames << " frames";
}

class DelayedCall : public CoreTest, public ::testing::WithParamInterface<DueCase> {};

TEST_P(DelayedCall, FiresInTheFramesThatReachItsDueTimes) {
  const DueCase& c = GetParam();
  Probe& a = probe(world.create("A"), "a");
  if (c.rate > 0)
    a.invokeRepeating("Fire", c.delay, c.rate);
  else
    a.invoke("Fire", c.delay);
  EXPECT_TRUE(a.isInvoking("Fire"));
  world.frames(c.frames, c.dt);
  EXPECT_EQ(journal().frames("a", "Fire"), c.fired);
  // A one-shot call is dropped once it has fired, and each row runs enough frames for that; a
  // repeating one stays pending until cancelled.
  EXPECT_EQ(a.isInvoking("Fire"), c.rate > 0);
}

// A call fires in the first frame whose clock reaches its due time. In BetweenFrames the clock
// shows 0.2 after frame 2 and 0.3 after frame 3, so a call due at 0.25 fires in frame 3. Rows that
// land exactly on a due time, such as 30 frames of 1/60 s for 0.5 s, must not slip a frame through
// rounding.
const DueCase kDueCases[] = {
    {"TenthsOfASecond", 0.1f, 0.5f, 0, 10, {5}},
    {"FiftyFramesASecond", 0.02f, 0.5f, 0, 40, {25}},
    {"SixtyFramesASecond", 1.0f / 60, 0.5f, 0, 40, {30}},
    {"TwentyFiveFramesASecond", 0.04f, 1.0f, 0, 40, {25}},
    {"BetweenFrames", 0.1f, 0.25f, 0, 10, {3}},
    {"NoDelay", 0.1f, 0, 0, 3, {1}},
    {"NegativeDelayIsNoDelay", 0.1f, -1, 0, 3, {1}},
    {"RepeatingOnFrameTimes", 0.1f, 0.2f, 0.3f, 12, {2, 5, 8, 11}},
    // Due at 0.1, 0.35, 0.6, 0.85, 1.1: each in the first frame at or after it,
    // and the cadence does not drift with the frames.
    {"RepeatingBetweenFrames", 0.1f, 0.1f, 0.25f, 12, {1, 4, 6, 9, 11}},
    {"RepeatingAtFiftyFramesASecond", 0.02f, 0.1f, 0.1f, 30, {5, 10, 15, 20, 25, 30}},
    // Faster than the frames: still once a frame at most.
    {"RepeatingFasterThanFrames", 0.1f, 0, 0.01f, 5, {1, 2, 3, 4, 5}},
};

INSTANTIATE_TEST_SUITE_P(Invoke, DelayedCall, ::testing::ValuesIn(kDueCases), ByName());

TEST_F(CoreTest, DelayedCallsFireAfterFrameHooksAndBeforeLateFrame) {
  Probe& a = probe(world.create("A"), "a");
  a.invoke("Fire", 0.05f);
  world.frame(0.1f);
  EXPECT_EQ(journal().lines({"onFrame", "Fire", "onLateFrame"}), (std::vector<std::string>{"a.onFrame", "a.Fire",
                                                                                           "a.onLateFrame"}));
}

TEST_F(CoreTest, DelayedCallsFireInDueThenSchedulingOrder) {
  Probe& a = probe(world.create("A"), "a");
  Probe& b = probe(world.create("B"), "b");
  // One frame of 0.3 s makes all four due at once. Due time decides first: 0.1, 0.2, 0.2, 0.3; the
  // two at 0.2 run in the order they were scheduled, B's before A's, although A was created first.
  a.invoke("Again", 0.3f);
  b.invoke("Fire", 0.2f);
  a.invoke("Fire", 0.2f);
  b.invoke("Again", 0.1f);
  world.frame(0.3f);
  EXPECT_EQ(journal().lines({"Fire", "Again"}),
            (std::vector<std::string>{"b.Again", "b.Fire", "a.Fire", "a.Again"}));
}

TEST_F(CoreTest, NothingFiresWhileTimeScaleIsZero) {
  Probe& a = probe(world.create("A"), "a");
  a.invoke("Fire", 0.5f);
  a.invokeRepeating("Again", 0.1f, 0.2f);
  world.frames(2, 0.1f);  // t = 0.2: Again once
  // 300 frames here and 10 more below pass without moving the clock, but they are still counted,
  // so the next running frame is 2 + 300 + 10 + 1 = 313, with t = 0.3.
  world.time.timeScale = 0;
  world.frames(300, 0.1f);
  EXPECT_EQ(journal().count("a", "Fire"), 0);
  EXPECT_EQ(journal().frames("a", "Again"), (Frames{1}));
  // Calls scheduled during the pause wait for the clock too.
  probe(world.create("B"), "b").invoke("Fire", 0.05f);
  world.frames(10, 0.1f);
  EXPECT_EQ(journal().count("b", "Fire"), 0);

  world.time.timeScale = 1;
  world.frames(3, 0.1f);  // t = 0.5
  EXPECT_EQ(journal().frames("a", "Fire"), (Frames{315}));
  EXPECT_EQ(journal().frames("a", "Again"), (Frames{1, 313, 315}));
  // Scheduled at t = 0.2 with a delay of 0.05, so due at 0.25 and reached in frame 313 at t = 0.3.
  EXPECT_EQ(journal().frames("b", "Fire"), (Frames{313}));
}

TEST_F(CoreTest, CancelByNameOrAll) {
  SceneObject& o = world.create("A");
  Probe& a = probe(o, "a");
  Probe& b = probe(o, "b");
  a.invoke("Fire", 0.2f);
  a.invokeRepeating("Fire", 0.1f, 0.1f);
  a.invoke("Again", 0.2f);
  b.invoke("Fire", 0.2f);
  // Takes out both the one-shot and the repeating call of that name, but only those of a: b sits
  // on the same object and keeps its own.
  a.cancelInvoke("Fire");
  EXPECT_FALSE(a.isInvoking("Fire"));
  EXPECT_TRUE(a.isInvoking("Again"));
  EXPECT_TRUE(a.isInvoking());
  a.cancelInvoke("Nope");  // nothing by that name: nothing happens
  world.frames(5, 0.1f);
  EXPECT_EQ(journal().lines({"Fire", "Again"}), (std::vector<std::string>{"a.Again", "b.Fire"}));
  EXPECT_FALSE(a.isInvoking());

  journal().clear();
  a.invokeRepeating("Fire", 0.1f, 0.1f);
  a.invoke("Again", 0.1f);
  b.invoke("Again", 0.1f);
  a.cancelInvoke();
  EXPECT_FALSE(a.isInvoking());
  world.frames(5, 0.1f);
  EXPECT_EQ(journal().lines({"Fire", "Again"}), (std::vector<std::string>{"b.Again"}));
}

TEST_F(CoreTest, ACallCanCancelOrRescheduleItself) {
  Probe& a = probe(world.create("A"), "a");
  int fired = 0;
  // The third run cancels its own repeat from inside the call, so nothing may be left to fire in
  // frame 4.
  a.actions["Fire"] = [&](Probe& p) {
    if (++fired == 3) p.cancelInvoke("Fire");
  };
  a.actions["Again"] = [](Probe& p) { p.invoke("Again", 0); };
  a.invokeRepeating("Fire", 0.1f, 0.1f);
  a.invoke("Again", 0.1f);
  world.frames(6, 0.1f);
  EXPECT_EQ(journal().frames("a", "Fire"), (Frames{1, 2, 3}));
  // Scheduled from inside a call, due at once: next frame, never the same one.
  EXPECT_EQ(journal().frames("a", "Again"), (Frames{1, 2, 3, 4, 5, 6}));
}

TEST_F(CoreTest, CallsGoOnWhileDisabledOrInactive) {
  SceneObject& parent = world.create("Parent");
  SceneObject& o = world.create("A", &parent);
  Probe& a = probe(o, "a");
  a.invoke("Fire", 0.3f);
  a.invokeRepeating("Again", 0.1f, 0.1f);
  // Frame 1 runs normally, frame 2 with a disabled, frames 3 and 4 with the parent off as well,
  // and frame 5 with a enabled again on an inactive object. The calls keep to the clock through
  // all of it.
  world.frame(0.1f);
  a.setEnabled(false);
  world.frame(0.1f);
  parent.setActive(false);
  world.frames(2, 0.1f);
  o.setActive(false);
  a.setEnabled(true);
  world.frame(0.1f);
  EXPECT_EQ(journal().frames("a", "Fire"), (Frames{3}));
  EXPECT_EQ(journal().frames("a", "Again"), (Frames{1, 2, 3, 4, 5}));
  EXPECT_TRUE(a.isInvoking("Again"));
}

TEST_F(CoreTest, CallsDieWithTheirBehaviour) {
  SceneObject& o = world.create("A");
  Probe& a = probe(o, "a");
  Probe& b = probe(o, "b");
  Probe& c = probe(world.create("C", &o), "c");
  a.invokeRepeating("Fire", 0.1f, 0.1f);
  b.invoke("Fire", 0.3f);
  c.invoke("Fire", 0.3f);
  world.frame(0.1f);
  world.destroy(a);
  world.frame(0.1f);  // a's repeat still due this frame: it fires before the end-of-frame removal
  world.frames(3, 0.1f);
  EXPECT_EQ(journal().frames("a", "Fire"), (Frames{1, 2}));
  EXPECT_EQ(journal().frames("b", "Fire"), (Frames{3}));

  journal().clear();
  b.invokeRepeating("Again", 0.1f, 0.1f);
  c.invokeRepeating("Again", 0.1f, 0.1f);
  // Takes the child C along with its behaviour. From here on b and c refer to destroyed
  // behaviours, so the checks go by label only.
  world.destroyImmediate(o);
  world.frames(3, 0.1f);
  EXPECT_EQ(journal().count("b", "Again"), 0);
  EXPECT_EQ(journal().count("c", "Again"), 0);
  EXPECT_EQ(world.invoker().size(), 0u);
}

TEST_F(CoreTest, UnknownOrUnsuitableMethodIsAnErrorAndTheGameGoesOn) {
  // Must be in place before the calls, since a bad name is reported when the call is scheduled,
  // not when it would be due.
  engine::log::Capture log;
  Probe& a = probe(world.create("Turret"), "a");
  a.invoke("Shoot", 0.1f);
  EXPECT_TRUE(log.hasError());
  EXPECT_TRUE(log.contains("Shoot"));
  EXPECT_TRUE(log.contains("CoreProbe"));
  EXPECT_TRUE(log.contains("Turret"));
  EXPECT_FALSE(a.isInvoking());

  log.clear();
  a.invokeRepeating("Shoot", 0.1f, 0.1f);
  EXPECT_TRUE(log.contains("Shoot"));
  log.clear();
  a.invoke("Take", 0.1f);  // needs an argument
  EXPECT_TRUE(log.contains("Take"));
  log.clear();
  a.invokeRepeating("Fire", 0.1f, 0);  // no rate
  EXPECT_TRUE(log.hasError());
  log.clear();
  // A behaviour of a type the registry does not know.
  struct Unlisted : engine::Behaviour {};
  a.object().add<Unlisted>().invoke("Fire", 0.1f);
  EXPECT_TRUE(log.contains("Fire"));

  world.frames(5, 0.1f);
  EXPECT_EQ(journal().count("a", "onFrame"), 5);
  EXPECT_EQ(journal().count("a", "Fire"), 0);
  EXPECT_EQ(world.invoker().size(), 0u);
}

TEST_F(CoreTest, FailingCallIsLoggedAndOthersStillFire) {
  engine::log::Capture log;
  Probe& a = probe(world.create("A"), "a");
  Probe& b = probe(world.create("B"), "b");
  // The repeat must survive its own exception: it throws in each of three frames, and b, due at
  // the same time but scheduled later, still gets its turn in frame 1.
  a.actions["Fire"] = [](Probe&) { throw std::runtime_error("jammed"); };
  a.invokeRepeating("Fire", 0.1f, 0.1f);
  b.invoke("Fire", 0.1f);
  world.frames(3, 0.1f);
  EXPECT_EQ(log.count("jammed"), 3);
  EXPECT_EQ(journal().frames("a", "Fire"), (Frames{1, 2, 3}));
  EXPECT_EQ(journal().frames("b", "Fire"), (Frames{1}));
}

TEST_F(CoreTest, ManyPendingCallsFireInDueOrder) {
  std::vector<Probe*> probes;
  for (int i = 0; i < 50; ++i) probes.push_back(&probe(world.create("P"), std::to_string(i)));
  // Due times in a scrambled order; each probe fires once.
  for (int i = 0; i < 50; ++i) probes[i]->invoke("Fire", 0.01f * static_cast<float>((i * 37) % 50) + 0.005f);
  world.frame(1.0f / 3);  // t = 1/3: due times up to 0.335 only
  // Due times run from 0.005 to 0.495, as 37 and 50 share no factor and (i * 37) % 50 takes each
  // value from 0 to 49 once. After three frames t = 1, which reaches them all.
  world.frames(2, 1.0f / 3);
  std::vector<std::string> order = journal().lines({"Fire"});
  ASSERT_EQ(order.size(), 50u);
  for (size_t k = 0; k < order.size(); ++k) {
    // stoi stops at the dot, so "12.Fire" gives 12. The call in place k must come from the probe
    // whose rank is k: probe 1, for example, has rank 37.
    int i = std::stoi(order[k]);
    EXPECT_EQ((i * 37) % 50, static_cast<int>(k));
  }
}

}  // namespace
}  // namespace coretest
