// Weak references read as empty once their target is removed, whichever way it goes.

#include <array>
#include <ostream>

#include "tests/engine/core/probe.hpp"

namespace coretest {
namespace {

using engine::Ref;
using engine::SceneObject;

// A > B, A carries probe a and Quiet q, B carries probe b.
struct Refs {
  Ref<SceneObject> a, b;
  Ref<Probe> pa, pb;
  Ref<Quiet> q;
  // Same target as q, held through the base type, so that both must turn empty together.
  Ref<engine::Component> qAsComponent;
};

struct RemovalCase {
  const char* name;
  std::function<void(engine::World&, SceneObject& a, SceneObject& b)> remove;
  // Immediate removal uses 0, which checks the references before another frame runs; a deferred
  // destroy needs at least 1.
  int framesAfter;
  // What still reads as alive afterwards: a, b, pa, pb, q.
  std::array<bool, 5> alive;
};

void PrintTo(const RemovalCase& c, std::ostream* os) { *os << c.name << ", then " << c.framesAfter << " frames"; }

class RefAfterRemoval : public CoreTest, public ::testing::WithParamInterface<RemovalCase> {};

TEST_P(RefAfterRemoval, ReadsEmptyOnceItsTargetIsGone) {
  const RemovalCase& c = GetParam();
  SceneObject& a = world.create("A");
  SceneObject& b = world.create("B", &a);
  // Filled in declaration order: a, b, pa, pb, q. The last one starts empty and is set from q
  // below.
  Refs r{a, b, &probe(a, "a"), &probe(b, "b"), &a.add<Quiet>(), nullptr};
  r.qAsComponent = r.q.get();
  // Someone outside holds references too and reads them every frame.
  Probe& watcher = probe(world.create("Watcher"), "w");
  watcher.target = &b;
  watcher.buddy = r.pb;
  int seenGone = 0;
  // Counts the frames in which both references read empty. If just the behaviour was removed,
  // target is still alive, get<Probe>() gives null, and that equals the empty buddy.
  watcher.actions["onFrame"] = [&seenGone](Probe& w) {
    if (!w.target && !w.buddy) {
      ++seenGone;
    } else {
      EXPECT_EQ(w.target->get<Probe>(), w.buddy.get());
    }
  };
  // The watcher is itself removed when the scene is cleared, so later checks go through this
  // reference and not through the plain one.
  Ref<Probe> watching(watcher);
  // One frame with everything alive lets the watcher read both references before the removal.
  world.frame(0.02f);

  c.remove(world, a, b);
  world.frames(c.framesAfter, 0.02f);
  const std::array<bool, 5> alive = {bool(r.a), bool(r.b), bool(r.pa), bool(r.pb), bool(r.q)};
  EXPECT_EQ(alive, c.alive);
  EXPECT_EQ(bool(r.qAsComponent), c.alive[4]);
  if (!c.alive[1]) {
    EXPECT_EQ(r.b.get(), nullptr);
    EXPECT_TRUE(r.b == nullptr);
    if (watching) {
      EXPECT_FALSE(watching->target);
    }
  }
  // Gives the watcher frames to run in after the removal; the cases with 0 frames have had none
  // yet.
  world.frames(2, 0.02f);
  if (watching) {
    // The count rises exactly when both B and its probe are gone. Removing the probe alone leaves
    // it at 0.
    EXPECT_EQ(seenGone > 0, !c.alive[1] && !c.alive[3]);
  }
}

// Order of the flags is a, b, pa, pb, q. Removing A takes B and all components with it, while
// removing B leaves A, its probe and q alive. In the delayed case 0.1 s at 0.02 s a frame is over
// after 5 frames.
const RemovalCase kRemovalCases[] = {
    {"Root", [](engine::World& w, SceneObject& a, SceneObject&) { w.destroy(a); }, 1,
     {false, false, false, false, false}},
    {"Child", [](engine::World& w, SceneObject&, SceneObject& b) { w.destroy(b); }, 1,
     {true, false, true, false, true}},
    {"RootNow", [](engine::World& w, SceneObject& a, SceneObject&) { w.destroyImmediate(a); }, 0,
     {false, false, false, false, false}},
    {"OneComponent", [](engine::World& w, SceneObject& a, SceneObject&) { w.destroy(*a.get<Quiet>()); }, 1,
     {true, true, true, true, false}},
    {"OneBehaviourNow", [](engine::World& w, SceneObject&, SceneObject& b) { w.destroyImmediate(*b.get<Probe>()); },
     0, {true, true, true, false, true}},
    {"WithDelay", [](engine::World& w, SceneObject& a, SceneObject&) { w.destroy(a, 0.1f); }, 5,
     {false, false, false, false, false}},
    {"SceneCleared", [](engine::World& w, SceneObject&, SceneObject&) { w.clearScene(); }, 0,
     {false, false, false, false, false}},
};

INSTANTIATE_TEST_SUITE_P(Refs, RefAfterRemoval, ::testing::ValuesIn(kRemovalCases), ByName());

TEST_F(CoreTest, RefStaysValidUntilTheEndOfTheFrame) {
  SceneObject& a = world.create("A");
  Ref<SceneObject> r(a);
  world.destroy(a, 0.1f);
  // Four frames add up to 0.08 s, short of the 0.1 s delay.
  world.frames(4, 0.02f);
  EXPECT_TRUE(r);
  // A destroy without delay does not wait for the earlier one, yet the object stays readable until
  // the coming frame has ended.
  world.destroy(a);
  EXPECT_TRUE(r);
  EXPECT_EQ(r->name, "A");
  world.frame(0.02f);
  EXPECT_FALSE(r);
}

TEST_F(CoreTest, RefsConvertCompareAndCopy) {
  SceneObject& a = world.create("A");
  Probe& p = probe(a, "a");
  Ref<Probe> rp(p);
  Ref<engine::Behaviour> rb = rp;
  Ref<engine::Component> rc = rp;
  EXPECT_EQ(rb.get(), &p);
  EXPECT_EQ(rc.as<Probe>().get(), &p);
  // The cast back checks the real type, so a Probe asked for as a Quiet gives an empty reference.
  EXPECT_FALSE(rc.as<Quiet>());
  EXPECT_TRUE(rp == Ref<Probe>(&p));
  EXPECT_FALSE(rp == nullptr);
  EXPECT_TRUE(Ref<Probe>() == nullptr);
  EXPECT_TRUE(Ref<Probe>() == Ref<Probe>(nullptr));

  Ref<Probe> copy = rp;
  // Resetting one reference touches neither the target nor the other references to it.
  rp.reset();
  EXPECT_FALSE(rp);
  EXPECT_TRUE(copy);

  world.destroyImmediate(a);
  // Dead references all compare equal to empty ones and to each other.
  EXPECT_FALSE(copy);
  EXPECT_FALSE(rb);
  EXPECT_FALSE(rc.as<Probe>());
  EXPECT_TRUE(copy == Ref<Probe>());
  // Converting to a plain pointer also checks that the target is alive and gives null, not the old
  // address.
  EXPECT_EQ(static_cast<Probe*>(copy), nullptr);
}

TEST_F(CoreTest, RefToACopyIsNotARefToTheOriginal) {
  SceneObject& a = world.create("A");
  probe(a, "a");
  // The copy gets its own Probe, so both pairs of references below differ, and destroying the
  // original leaves the copy's pair alive.
  SceneObject* copy = world.instantiate(a);
  Ref<SceneObject> ro(a), rc(copy);
  Ref<Probe> po(a.get<Probe>()), pc(copy->get<Probe>());
  EXPECT_FALSE(ro == rc);
  EXPECT_FALSE(po == pc);
  world.destroy(a);
  world.frame(0.02f);
  EXPECT_FALSE(ro);
  EXPECT_FALSE(po);
  EXPECT_TRUE(rc);
  EXPECT_TRUE(pc);
}

}  // namespace
}  // namespace coretest
