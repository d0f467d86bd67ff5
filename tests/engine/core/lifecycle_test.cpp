// Hooks and the order of one frame: creation, activation, first frame, frame,
// late frame, physics steps, removal at the end of the frame, copies of trees.

#include <cmath>
#include <ostream>
#include <stdexcept>

#include "engine/core/log.hpp"
#include "tests/engine/core/probe.hpp"

namespace coretest {
namespace {

using engine::SceneObject;
using engine::World;
using Lines = std::vector<std::string>;

// Filter for the journal: with it a test sees only these four hooks, and the frame and physics
// hooks of the same frames drop out.
const Lines kActivity = {"onCreate", "onActivate", "onDeactivate", "onDestroy"};

// Never finishes by itself; it ends when its behaviour is removed, which also keeps p from being
// used after that. Each resumption leaves one line in the journal.
engine::Routine journalEveryFrame(Probe* p) {
  for (;;) {
    p->ran("routine");
    co_await engine::nextFrame();
  }
}

TEST_F(CoreTest, OneFrameRunsItsPhasesInOrder) {
  SceneObject& o = world.create("A");
  Probe& a = probe(o, "a");
  a.invoke("Fire", 0.01f);
  a.startRoutine(journalEveryFrame(&a));
  // In the second frame the object asks for its own removal from its late frame; the hook still
  // finishes, and the removal follows within the same frame.
  a.actions["onLateFrame"] = [this](Probe& p) {
    if (p.world().time.frameCount == 2) world.destroy(p.object());
  };
  journal().clear();

  world.frame(0.02f);
  EXPECT_EQ(journal().lines(), (Lines{"a.onFirstFrame", "a.onPhysicsStep", "a.onFrame", "a.Fire", "a.routine",
                                      "a.onLateFrame"}));
  journal().clear();
  world.frame(0.02f);
  EXPECT_EQ(journal().lines(), (Lines{"a.onPhysicsStep", "a.onFrame", "a.routine", "a.onLateFrame",
                                      "a.onDeactivate", "a.onDestroy"}));
}

TEST_F(CoreTest, NewBehaviourIsCreatedAndActivatedAtOnceAndStartsInTheNextFrame) {
  SceneObject& o = world.create("A");
  probe(o, "a");
  EXPECT_EQ(journal().lines(), (Lines{"a.onCreate", "a.onActivate"}));
  journal().clear();
  world.frames(2, 0.01f);
  EXPECT_EQ(journal().lines({"onFirstFrame", "onFrame", "onLateFrame"}),
            (Lines{"a.onFirstFrame", "a.onFrame", "a.onLateFrame", "a.onFrame", "a.onLateFrame"}));
}

TEST_F(CoreTest, CreatedOnFirstActivationEvenWhenDisabledButFirstFrameWaitsForEnable) {
  SceneObject& o = world.create("A");
  o.setActive(false);
  Probe& a = probe(o, "a");
  // Both switches are off, the object's and the behaviour's own. Activating the object is enough
  // for onCreate; onActivate and the first frame need both.
  a.setEnabled(false);
  world.frame(0.02f);
  EXPECT_TRUE(journal().lines().empty());

  o.setActive(true);
  world.frames(3, 0.02f);
  EXPECT_EQ(journal().lines(), (Lines{"a.onCreate"}));

  journal().clear();
  a.setEnabled(true);
  world.frame(0.02f);
  EXPECT_EQ(journal().lines({"onCreate", "onActivate", "onFirstFrame", "onFrame"}),
            (Lines{"a.onActivate", "a.onFirstFrame", "a.onFrame"}));

  // Neither onCreate nor onFirstFrame comes twice.
  journal().clear();
  // Each off and on pair, whether through the object or the behaviour, gives one onDeactivate and
  // one onActivate. The hooks therefore run at once: put off to the next frame, they would find
  // nothing changed.
  o.setActive(false);
  o.setActive(true);
  a.setEnabled(false);
  a.setEnabled(true);
  world.frame(0.02f);
  EXPECT_EQ(journal().lines({"onCreate", "onActivate", "onDeactivate", "onFirstFrame", "onFrame"}),
            (Lines{"a.onDeactivate", "a.onActivate", "a.onDeactivate", "a.onActivate", "a.onFrame"}));
}

TEST_F(CoreTest, DisabledBeforeItsFirstFrameStartsOnlyOnceEnabled) {
  SceneObject& o = world.create("A");
  Probe& a = probe(o, "a");
  a.setEnabled(false);
  world.frames(2, 0.02f);
  EXPECT_EQ(journal().count("a", "onFirstFrame"), 0);
  a.setEnabled(true);
  world.frames(2, 0.02f);
  EXPECT_EQ(journal().frames("a", "onFirstFrame"), (std::vector<int64_t>{3}));
  EXPECT_EQ(journal().frames("a", "onFrame"), (std::vector<int64_t>{3, 4}));
}

// A tree A > B > C with one probe on each object.
struct Tree {
  // The world owns the objects and the objects their behaviours; these pointers only name them for
  // the steps of a case.
  SceneObject* a;
  SceneObject* b;
  SceneObject* c;
  Probe* pa;
  Probe* pb;
  Probe* pc;
};

struct ActivityCase {
  const char* name;
  std::function<void(World&, Tree&)> steps;
  Lines expected;
};

void PrintTo(const ActivityCase& c, std::ostream* os) { *os << c.name << ": " << c.expected.size() << " hook calls"; }

class Activity : public CoreTest, public ::testing::WithParamInterface<ActivityCase> {};

TEST_P(Activity, ActivateAndDeactivateFollowTheHierarchy) {
  Tree t;
  t.a = &world.create("A");
  t.b = &world.create("B", t.a);
  t.c = &world.create("C", t.b);
  t.pa = &probe(*t.a, "a");
  t.pb = &probe(*t.b, "b");
  t.pc = &probe(*t.c, "c");
  // Lets the first frames pass, then forgets them, so that what follows comes from the steps
  // alone. The frame after the steps would bring out a hook that runs late or twice.
  world.frame(0.02f);
  journal().clear();
  GetParam().steps(world, t);
  world.frame(0.02f);
  EXPECT_EQ(journal().lines(kActivity), GetParam().expected);
}

const ActivityCase kActivityCases[] = {
    {"RootOff", [](World&, Tree& t) { t.a->setActive(false); }, {"a.onDeactivate", "b.onDeactivate", "c.onDeactivate"}},
    {"RootOffAndOn",
     [](World&, Tree& t) {
       t.a->setActive(false);
       t.a->setActive(true);
     },
     {"a.onDeactivate", "b.onDeactivate", "c.onDeactivate", "a.onActivate", "b.onActivate", "c.onActivate"}},
    {"MiddleOffThenRootOff",
     [](World&, Tree& t) {
       t.b->setActive(false);
       t.a->setActive(false);
     },
     {"b.onDeactivate", "c.onDeactivate", "a.onDeactivate"}},
    {"MiddleStaysOffWhenRootComesBack",
     [](World&, Tree& t) {
       // B's own switch changes while its parent is off: no hook runs, as B was already inactive
       // in the hierarchy. The root then brings back A alone, and C stays off behind B.
       t.a->setActive(false);
       t.b->setActive(false);
       t.a->setActive(true);
     },
     {"a.onDeactivate", "b.onDeactivate", "c.onDeactivate", "a.onActivate"}},
    {"DisableOneBehaviour", [](World&, Tree& t) { t.pb->setEnabled(false); }, {"b.onDeactivate"}},
    {"DisabledBehaviourIsNotActivatedWithItsObject",
     [](World&, Tree& t) {
       // Disabling under an inactive root runs no second onDeactivate. When the root returns, B's
       // behaviour is passed over, but C below it is still reached.
       t.a->setActive(false);
       t.pb->setEnabled(false);
       t.a->setActive(true);
     },
     {"a.onDeactivate", "b.onDeactivate", "c.onDeactivate", "a.onActivate", "c.onActivate"}},
    {"EnableOnInactiveObjectWaitsForTheObject",
     [](World&, Tree& t) {
       // Enabling c while B is off runs nothing; the hook waits until B is active again, and then
       // follows B's own.
       t.pc->setEnabled(false);
       t.b->setActive(false);
       t.pc->setEnabled(true);
       t.b->setActive(true);
     },
     {"c.onDeactivate", "b.onDeactivate", "b.onActivate", "c.onActivate"}},
    {"RepeatedCallsChangeNothing",
     [](World&, Tree& t) {
       t.a->setActive(true);
       t.pb->setEnabled(true);
       t.c->setActive(false);
       t.c->setActive(false);
     },
     {"c.onDeactivate"}},
    {"MovedUnderAnInactiveParent",
     [](World& w, Tree& t) {
       // B is still switched on itself, but its new parent is not, so B and C below it deactivate
       // as if B had been turned off.
       SceneObject& off = w.create("Off");
       off.setActive(false);
       t.b->setParent(&off);
     },
     {"b.onDeactivate", "c.onDeactivate"}},
    {"MovedFromAnInactiveParentToTheRoot",
     [](World&, Tree& t) {
       // C was off only because of A. As a root it depends on its own switch alone, which was
       // never turned off, so it activates.
       t.a->setActive(false);
       t.c->setParent(nullptr);
     },
     {"a.onDeactivate", "b.onDeactivate", "c.onDeactivate", "c.onActivate"}},
};

INSTANTIATE_TEST_SUITE_P(Hooks, Activity, ::testing::ValuesIn(kActivityCases),
                         ByName());

TEST_F(CoreTest, LateFrameComesAfterEveryFrameHook) {
  SceneObject& o = world.create("A");
  probe(o, "a");
  probe(world.create("B"), "b");
  // C is a child of A but gets its behaviour last. The expected order a, b, c follows the adding
  // of the behaviours, not the tree, which would give a, c, b.
  probe(world.create("C", &o), "c");
  world.frame(0.02f);
  journal().clear();
  world.frame(0.02f);
  EXPECT_EQ(journal().lines({"onFrame", "onLateFrame"}),
            (Lines{"a.onFrame", "b.onFrame", "c.onFrame", "a.onLateFrame", "b.onLateFrame", "c.onLateFrame"}));
}

TEST_F(CoreTest, BehaviourAddedDuringAFrameStartsInTheNextOne) {
  SceneObject& o = world.create("A");
  Probe& a = probe(o, "a");
  a.actions["onFrame"] = [](Probe& p) {
    // Adds only in frame 1. The new probe is created and activated inside the add, but its first
    // frame, frame and late frame wait for frame 2, though frame 1 still has its late frames to
    // run.
    if (p.world().time.frameCount != 1) return;
    p.object().add<Probe>("n").ran("added");
  };
  world.frames(3, 0.02f);
  Lines seen;
  for (auto& e : journal().entries())
    if (e.label == "n") seen.push_back(std::to_string(e.frame) + " " + e.what);
  EXPECT_EQ(seen, (Lines{"1 onCreate", "1 onActivate", "1 added", "2 onFirstFrame", "2 onPhysicsStep", "2 onFrame", "2 onLateFrame",
                         "3 onPhysicsStep", "3 onFrame", "3 onLateFrame"}));
}

// ---- physics steps

struct StepCase {
  float dt;
  float timeScale;
  int frames;
  int steps;
};

void PrintTo(const StepCase& c, std::ostream* os) {
  *os << c.frames << " frames of " << c.dt << " s at time scale " << c.timeScale << ": " << c.steps << " fixed steps";
}

class PhysicsSteps : public CoreTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(PhysicsSteps, FixedStepsOfScaledTime) {
  const StepCase& c = GetParam();
  Probe& a = probe(world.create("A"), "a");
  std::vector<float> stepDeltas;
  a.actions["onPhysicsStep"] = [&](Probe& p) { stepDeltas.push_back(p.world().time.stepDelta()); };
  world.time.timeScale = c.timeScale;
  world.frames(c.frames, c.dt);
  EXPECT_EQ(journal().count("a", "onPhysicsStep"), c.steps);
  // The step length stays 0.02 whatever the time scale; scaling changes how many steps run, not
  // how long they are.
  for (float d : stepDeltas) EXPECT_FLOAT_EQ(d, 0.02f);
  EXPECT_NEAR(world.time.fixedTime, c.steps * 0.02, 1e-5);
  EXPECT_FALSE(world.time.inPhysicsStep);
}

// The count is scaled time divided by 0.02: ten frames of 0.02 s at half scale give 0.1 s and 5
// steps. A frame of 1 s counts as 1/3 s, which holds 16 whole steps, or 0.32 s.
INSTANTIATE_TEST_SUITE_P(Hooks, PhysicsSteps,
                         ::testing::Values(StepCase{0.02f, 1, 10, 10}, StepCase{1.0f / 60, 1, 60, 50},
                                           StepCase{1.0f / 30, 1, 30, 50}, StepCase{0.01f, 1, 10, 5},
                                           StepCase{0.05f, 1, 4, 10}, StepCase{0.04f, 1, 25, 50},
                                           StepCase{0.02f, 2, 5, 10}, StepCase{0.02f, 0.5f, 10, 5},
                                           StepCase{0.02f, 0, 100, 0}, StepCase{1.0f / 60, 0, 60, 0},
                                           // A long frame catches up on at most a third of a second.
                                           StepCase{1.0f, 1, 1, 16}));

TEST_F(CoreTest, PhysicsStepsPerFrameAtSixtyFramesASecond) {
  probe(world.create("A"), "a");
  std::vector<int> perFrame;
  for (int i = 0; i < 12; ++i) {
    int before = journal().count("a", "onPhysicsStep");
    world.frame(1.0f / 60);
    perFrame.push_back(journal().count("a", "onPhysicsStep") - before);
  }
  // Step times and frames of 1/60 s meet every six frames, at 0.1 s, with five steps done by then.
  // Frame 1 ends at 0.0167, before the first step at 0.02; frame 7 ends at 0.1167, before the
  // sixth at 0.12.
  EXPECT_EQ(perFrame, (std::vector<int>{0, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1}));
}

struct ClockCase {
  float dt;
  float timeScale;
  float deltaTime;
};

void PrintTo(const ClockCase& c, std::ostream* os) {
  *os << "a frame of " << c.dt << " s at time scale " << c.timeScale << ": deltaTime " << c.deltaTime;
}

class Clock : public CoreTest, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(Clock, ScaledAndUnscaledTime) {
  const ClockCase& c = GetParam();
  world.time.timeScale = c.timeScale;
  world.frames(10, c.dt);
  EXPECT_FLOAT_EQ(world.time.deltaTime, c.deltaTime);
  EXPECT_NEAR(world.time.time, 10.0 * c.deltaTime, 1e-5);
  EXPECT_FLOAT_EQ(world.time.unscaledDeltaTime, c.dt);
  EXPECT_NEAR(world.time.unscaledTime, 10.0 * c.dt, 1e-5);
  EXPECT_EQ(world.time.frameCount, 10);
}

// A frame of 0.5 s is held to 1/3 s in deltaTime, while unscaledDeltaTime keeps the full 0.5. At
// scale 3 a frame of 0.1 s advances the scaled clock by 0.3 s.
INSTANTIATE_TEST_SUITE_P(Time, Clock,
                         ::testing::Values(ClockCase{0.02f, 1, 0.02f}, ClockCase{0.02f, 0, 0},
                                           ClockCase{0.02f, 0.5f, 0.01f}, ClockCase{0.1f, 3, 0.3f},
                                           ClockCase{0.5f, 1, 1.0f / 3}, ClockCase{0.5f, 0, 0}));

// ---- removal

TEST_F(CoreTest, RemovalWaitsForTheEndOfTheFrame) {
  SceneObject& victim = world.create("Victim");
  // The child's probe is added before the victim's own, so late frames run child first. Removal
  // goes by the tree instead and takes the victim before its child.
  probe(world.create("Child", &victim), "child");
  Probe& v = probe(victim, "v");
  Probe& killer = probe(world.create("Killer"), "k");
  engine::Ref<SceneObject> ref(victim);
  killer.actions["onFrame"] = [&](Probe& p) {
    if (p.world().time.frameCount == 2) {
      world.destroy(victim);
      EXPECT_TRUE(ref);
    }
  };
  world.frame(0.02f);
  journal().clear();
  world.frame(0.02f);
  EXPECT_FALSE(ref);
  EXPECT_EQ(world.find("Victim"), nullptr);
  // The victim's own late frame still runs; removal comes last.
  EXPECT_EQ(journal().lines({"onLateFrame", "onDeactivate", "onDestroy"}),
            (Lines{"child.onLateFrame", "v.onLateFrame", "k.onLateFrame", "v.onDeactivate", "v.onDestroy",
                   "child.onDeactivate", "child.onDestroy"}));
  (void)v;
}

struct RemovalCase {
  const char* name;
  bool everActive;
  bool enabled;
  bool activeAtRemoval;
  Lines expected;
};

void PrintTo(const RemovalCase& c, std::ostream* os) { *os << c.name << ": " << c.expected.size() << " hook calls"; }

class Removal : public CoreTest, public ::testing::WithParamInterface<RemovalCase> {};

TEST_P(Removal, DestroyHooksDependOnWhatTheBehaviourWentThrough) {
  const RemovalCase& c = GetParam();
  SceneObject& o = world.create("A");
  // Turned off before the probe is added, so the probe never gets its onCreate.
  if (!c.everActive) o.setActive(false);
  Probe& a = probe(o, "a");
  a.setEnabled(c.enabled);
  if (!c.activeAtRemoval) o.setActive(false);
  journal().clear();
  world.destroy(o);
  world.frame(0.02f);
  EXPECT_EQ(journal().lines(kActivity), c.expected);
}

// onDestroy runs only for a behaviour that had its onCreate, and onDeactivate only for one still
// active and enabled at the moment of removal. Hooks from the setup are cleared before, so
// DeactivatedEarlier shows onDestroy alone.
const RemovalCase kRemovalCases[] = {
    {"ActiveAndEnabled", true, true, true, {"a.onDeactivate", "a.onDestroy"}},
    {"Disabled", true, false, true, {"a.onDestroy"}},
    {"DeactivatedEarlier", true, true, false, {"a.onDestroy"}},
    {"NeverActive", false, true, false, {}},
};

INSTANTIATE_TEST_SUITE_P(Hooks, Removal, ::testing::ValuesIn(kRemovalCases),
                         ByName());

struct DelayedRemovalCase {
  float dt;
  float delay;
  int64_t goneAfterFrame;
};

void PrintTo(const DelayedRemovalCase& c, std::ostream* os) {
  *os << "removed after " << c.delay << " s in frames of " << c.dt << " s: gone after frame " << c.goneAfterFrame;
}

class DelayedRemoval : public CoreTest, public ::testing::WithParamInterface<DelayedRemovalCase> {};

TEST_P(DelayedRemoval, GoneAtTheEndOfTheFrameThatReachesTheDelay) {
  const DelayedRemovalCase& c = GetParam();
  Probe& a = probe(world.create("A"), "a");
  world.destroy(a.object(), c.delay);
  engine::Ref<SceneObject> ref(a.object());
  // Stays -1 if the object outlives all 200 frames, so the comparison fails instead of the loop
  // running on.
  int64_t gone = -1;
  for (int i = 1; i <= 200 && gone < 0; ++i) {
    world.frame(c.dt);
    if (!ref) gone = world.time.frameCount;
  }
  EXPECT_EQ(gone, c.goneAfterFrame);
  EXPECT_EQ(journal().frames("a", "onDestroy"), (std::vector<int64_t>{c.goneAfterFrame}));
}

// In frames of 0.1 s a delay of 0.05 is reached by frame 1 and one of 0.5 by frame 5. No delay
// means the end of the first frame.
INSTANTIATE_TEST_SUITE_P(Hooks, DelayedRemoval,
                         ::testing::Values(DelayedRemovalCase{0.1f, 0.5f, 5}, DelayedRemovalCase{0.02f, 0.5f, 25},
                                           DelayedRemovalCase{1.0f / 60, 1.0f, 60},
                                           DelayedRemovalCase{0.04f, 0.2f, 5}, DelayedRemovalCase{0.1f, 0.05f, 1},
                                           DelayedRemovalCase{0.1f, 0, 1}));

TEST_F(CoreTest, DelayedRemovalStandsStillUnderTimeScaleZero) {
  SceneObject& o = world.create("A");
  world.destroy(o, 0.1f);
  engine::Ref<SceneObject> ref(o);
  world.time.timeScale = 0;
  // 100 frames of 0.02 s are 2 s on the unscaled clock, far past the delay. With the scale back at
  // 1, five frames make up the 0.1 s.
  world.frames(100, 0.02f);
  EXPECT_TRUE(ref);
  world.time.timeScale = 1;
  world.frames(5, 0.02f);
  EXPECT_FALSE(ref);
}

TEST_F(CoreTest, RemovingOneBehaviourLeavesTheRest) {
  SceneObject& o = world.create("A");
  Probe& a = probe(o, "a");
  Probe& b = probe(o, "b");
  auto& quiet = o.add<Quiet>();
  // The call is due in frame 5 and the routine runs each frame, so both would show up in the ten
  // frames after the removal if they outlived a.
  a.invoke("Fire", 0.1f);
  a.startRoutine(journalEveryFrame(&a));
  engine::Ref<Probe> ra(a), rb(b);
  engine::Ref<Quiet> rq(quiet);
  world.frame(0.02f);
  journal().clear();

  world.destroy(a);
  EXPECT_TRUE(ra);
  world.frame(0.02f);
  EXPECT_FALSE(ra);
  EXPECT_TRUE(rb);
  EXPECT_TRUE(rq);
  EXPECT_EQ(o.components().size(), 2u);
  EXPECT_EQ(o.get<Probe>(), &b);

  journal().clear();
  world.frames(10, 0.02f);
  EXPECT_EQ(journal().count("a", "Fire"), 0);
  EXPECT_EQ(journal().count("a", "routine"), 0);
  EXPECT_EQ(journal().count("b", "onFrame"), 10);
  EXPECT_EQ(world.runningRoutines(), 0u);
}

TEST_F(CoreTest, RemovalFromOnDestroyHappensInTheSameRound) {
  SceneObject& first = world.create("First");
  SceneObject& second = world.create("Second");
  Probe& p = probe(first, "first");
  probe(second, "second");
  engine::Ref<SceneObject> r2(second);
  // Asks for a second removal while the first is being carried out; the object must go in this
  // frame, not in the next.
  p.actions["onDestroy"] = [&](Probe&) { world.destroy(second); };
  world.destroy(first);
  world.frame(0.02f);
  EXPECT_FALSE(r2);
  EXPECT_EQ(journal().lines({"onDestroy"}), (Lines{"first.onDestroy", "second.onDestroy"}));
}

// Many removals in one frame: the right objects go, the others keep their order.
struct SiblingRemovalCase {
  const char* what;
  std::vector<std::string> destroyed;  // paths, in the order of the requests
  std::vector<std::string> left;       // every remaining path, depth first
};

std::vector<std::string> allPaths(const engine::World& world) {
  std::vector<std::string> out;
  // A lambda cannot name itself, so it receives itself as an argument to recurse. Parents are
  // written before their children, which gives the depth-first order of the expected lists.
  auto visit = [&](auto& self, const SceneObject& o) -> void {
    out.push_back(o.path());
    for (auto& c : o.children()) self(self, *c);
  };
  for (auto& r : world.roots()) visit(visit, *r);
  return out;
}

TEST_F(CoreTest, SiblingsRemovedInOneFrameLeaveTheOthersInOrder) {
  const SiblingRemovalCase cases[] = {
      {"every other child", {"P/C4", "P/C0", "P/C2"}, {"P", "P/C1", "P/C3", "Q"}},
      {"a child and its parent", {"P/C1", "P"}, {"Q"}},
      {"a parent, then its child", {"P", "P/C1"}, {"Q"}},
      {"roots and children", {"Q", "P/C3", "P/C1"}, {"P", "P/C0", "P/C2", "P/C4"}},
      {"the same child twice", {"P/C2", "P/C2"}, {"P", "P/C0", "P/C1", "P/C3", "P/C4", "Q"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    engine::World w;
    SceneObject& parent = w.create("P");
    for (int i = 0; i < 5; ++i) w.create("C" + std::to_string(i), &parent);
    w.create("Q");
    // Looking up a path works even after its object or parent was requested, because nothing
    // leaves before the frame ends. With removal at once, the second find of "P/C2" would have no
    // object to return.
    for (const std::string& path : c.destroyed) w.destroy(*w.find(path));
    w.frame(0.02f);
    EXPECT_EQ(allPaths(w), c.left);
  }
}

TEST_F(CoreTest, EveryOnDestroyOfTheRoundRunsBeforeTheObjectsLeave) {
  SceneObject& a = world.create("A");
  SceneObject& b = world.create("B");
  probe(a, "a");
  Probe& pb = probe(b, "b");
  std::string seen;
  // B's onDestroy still finds A, removed earlier in the same round, in the scene.
  pb.actions["onDestroy"] = [&](Probe&) { seen = world.find("A") ? "A there" : "A gone"; };
  // A is asked for first and its onDestroy runs first, yet A stays in the scene until B's has run
  // too.
  world.destroy(a);
  world.destroy(b);
  world.frame(0.02f);
  EXPECT_EQ(seen, "A there");
  EXPECT_EQ(world.roots().size(), 0u);
  EXPECT_EQ(journal().lines({"onDestroy"}), (Lines{"a.onDestroy", "b.onDestroy"}));
}

// ---- copies

TEST_F(CoreTest, InstantiatedTreePointsIntoTheCopy) {
  SceneObject& outside = world.create("Outside");
  SceneObject& tpl = world.create("Gun");
  tpl.tag = "Weapon";
  tpl.layer = 3;
  tpl.setLocalPosition({1, 2, 3});
  SceneObject& muzzle = world.create("Muzzle", &tpl);
  muzzle.setLocalPosition({0, 0, 2});
  SceneObject& sight = world.create("Sight", &tpl);
  sight.setActive(false);
  Probe& gun = probe(tpl, "gun");
  Probe& tip = probe(muzzle, "tip");
  // References of three kinds: into the tree, which must be redirected to the copy; to an object
  // outside it, which must stay; and null.
  gun.target = &muzzle;
  gun.buddy = &tip;
  gun.targets = {&sight, &outside, nullptr};
  tip.target = &tpl;
  tip.buddy = &gun;
  journal().clear();

  SceneObject* copy = world.instantiate(tpl);
  ASSERT_NE(copy, nullptr);
  ASSERT_NE(copy, &tpl);
  EXPECT_EQ(copy->name, "Gun");
  EXPECT_EQ(copy->tag, "Weapon");
  EXPECT_EQ(copy->layer, 3);
  EXPECT_EQ(copy->localPosition(), engine::vec3(1, 2, 3));
  ASSERT_EQ(copy->childCount(), 2u);
  SceneObject* cMuzzle = copy->find("Muzzle");
  SceneObject* cSight = copy->find("Sight");
  ASSERT_TRUE(cMuzzle && cSight);
  EXPECT_FALSE(cSight->activeSelf());
  // The copy stands at (1, 2, 3) with no rotation and its muzzle 2 further along z, hence (1, 2,
  // 5).
  EXPECT_EQ(cMuzzle->position(), engine::vec3(1, 2, 5));

  Probe* cGun = copy->get<Probe>();
  Probe* cTip = cMuzzle->get<Probe>();
  ASSERT_TRUE(cGun && cTip);
  EXPECT_EQ(cGun->label, "gun");
  EXPECT_EQ(cGun->target.get(), cMuzzle);
  EXPECT_EQ(cGun->buddy.get(), cTip);
  ASSERT_EQ(cGun->targets.size(), 3u);
  EXPECT_EQ(cGun->targets[0].get(), cSight);
  EXPECT_EQ(cGun->targets[1].get(), &outside);  // outside the copied tree: unchanged
  EXPECT_EQ(cGun->targets[2].get(), nullptr);
  EXPECT_EQ(cTip->target.get(), copy);
  EXPECT_EQ(cTip->buddy.get(), cGun);
  // The original is untouched.
  EXPECT_EQ(gun.target.get(), &muzzle);
  EXPECT_EQ(tip.buddy.get(), &gun);

  // The copies are new behaviours with a lifecycle of their own.
  EXPECT_EQ(journal().lines(), (Lines{"gun.onCreate", "gun.onActivate", "tip.onCreate", "tip.onActivate"}));
  world.frame(0.02f);
  EXPECT_EQ(journal().count("gun", "onFirstFrame"), 2);

  // Removing the original leaves the copy's references alone.
  world.destroy(tpl);
  world.frame(0.02f);
  EXPECT_EQ(cGun->target.get(), cMuzzle);
  EXPECT_EQ(cTip->buddy.get(), cGun);
}

TEST_F(CoreTest, InstantiateAtAPoseUnderAParent) {
  SceneObject& holder = world.create("Holder");
  holder.setPosition({10, 0, 0});
  holder.setEulerAngles({0, 90, 0});
  SceneObject& tpl = world.create("Thing");
  tpl.setActive(false);
  probe(tpl, "thing");
  // The pose is given in world space and must hold under a moved and turned parent. Taken as
  // local, the angle would come out as 90 + 45 = 135 instead of 45.
  SceneObject* copy = world.instantiate(tpl, {1, 2, 3}, engine::fromEuler({0, 45, 0}), &holder);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->parent(), &holder);
  EXPECT_NEAR(glm::distance(copy->position(), engine::vec3(1, 2, 3)), 0, 1e-5);
  EXPECT_NEAR(copy->eulerAngles().y, 45, 1e-3);
  // An inactive original gives an inactive copy: nothing created yet.
  EXPECT_FALSE(copy->activeInHierarchy());
  EXPECT_EQ(journal().count("thing", "onCreate"), 0);
  copy->setActive(true);
  EXPECT_EQ(journal().count("thing", "onCreate"), 1);
}

// ---- failures in game code

struct FailureCase {
  // Serves three times: as the key of the action that throws, as the name to look up in the
  // journal, and as the name of the test case.
  const char* hook;
  std::function<void(World&, Probe&)> provoke;
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << "a failing " << c.hook; }

class HookFailure : public CoreTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(HookFailure, IsLoggedAndTheFrameGoesOn) {
  const FailureCase& c = GetParam();
  engine::log::Capture log;
  SceneObject& o = world.create("Bad");
  // Adding the probe to an active object would run onCreate and onActivate at once, before the
  // failing action is in place.
  o.setActive(false);
  Probe& bad = probe(o, "bad");
  Probe& good = probe(world.create("Good"), "good");
  const std::string hook = c.hook;
  bad.actions[hook] = [hook](Probe& p) {
    p.actions.erase(hook);
    throw std::runtime_error("boom");
  };
  o.setActive(true);
  c.provoke(world, bad);
  world.frames(3, 0.02f);

  // The action throws on its first run only, so one message is expected even for hooks that run in
  // all three frames.
  EXPECT_EQ(log.count("boom"), 1) << hook;
  EXPECT_GE(journal().count("bad", hook), 1);
  EXPECT_EQ(journal().count("good", "onFrame"), 3);
  EXPECT_EQ(journal().count("good", "onLateFrame"), 3);
  (void)good;
}

void nothing(World&, Probe&) {}

// Activation and three ordinary frames reach the first six hooks by themselves; the last three
// need a push. Fire with 0.01 s is due in the first frame of 0.02 s.
const FailureCase kFailureCases[] = {
    {"onCreate", nothing},
    {"onActivate", nothing},
    {"onFirstFrame", nothing},
    {"onFrame", nothing},
    {"onLateFrame", nothing},
    {"onPhysicsStep", nothing},
    {"onDeactivate", [](World&, Probe& p) { p.setEnabled(false); }},
    {"onDestroy", [](World& w, Probe& p) { w.destroy(p.object()); }},
    {"Fire", [](World&, Probe& p) { p.invoke("Fire", 0.01f); }},
};

INSTANTIATE_TEST_SUITE_P(Hooks, HookFailure, ::testing::ValuesIn(kFailureCases),
                         [](const auto& param) { return std::string(param.param.hook); });

TEST_F(CoreTest, FailingFrameHookNamesTheBehaviourAndItsObject) {
  engine::log::Capture log;
  Probe& bad = probe(world.create("Crate", &world.create("Level")), "bad");
  bad.actions["onFrame"] = [](Probe&) { throw std::runtime_error("out of crates"); };
  world.frames(2, 0.02f);
  // The action stays in place here and fails in both frames: a behaviour is not switched off after
  // an exception.
  EXPECT_EQ(log.count("out of crates"), 2);
  EXPECT_TRUE(log.contains("onFrame"));
  EXPECT_TRUE(log.contains("CoreProbe"));
  EXPECT_TRUE(log.contains("Level/Crate"));
}

}  // namespace
}  // namespace coretest

namespace coretest {
namespace {

// Behaviours of every size, including over-aligned ones, live and die side by side.
struct alignas(64) Wide : engine::Behaviour {
  // The first lane counts the frames the behaviour has lived through, for the check at the end.
  float lanes[16] = {};
  void onFrame() override { lanes[0] += 1; }
};
struct Big : engine::Behaviour {
  char bytes[3000] = {};
  // Writes the last byte of the array, so a block handed out too short would damage a neighbour.
  void onFrame() override { bytes[2999] = 1; }
};

TEST_F(CoreTest, BehavioursOfAnySizeAndAlignment) {
  std::vector<engine::Ref<Wide>> wides;
  for (int round = 0; round < 3; ++round) {
    for (int i = 0; i < 200; ++i) {
      SceneObject& o = world.create("O");
      Wide& w = o.add<Wide>();
      EXPECT_EQ(reinterpret_cast<uintptr_t>(&w) % 64, 0u);
      wides.emplace_back(w);
      o.add<Big>();
      o.add<Quiet>().value = i;
      probe(o, "p");
    }
    world.frame(0.02f);
    // Goes through the entries of all rounds, so it meets even places already emptied in an
    // earlier round and skips them. Of 600 objects the 300 at odd places survive.
    for (size_t i = 0; i < wides.size(); i += 2)
      if (wides[i]) world.destroy(wides[i]->object());
    world.frame(0.02f);
  }
  for (auto* q : world.findObjectsOfType<Quiet>()) EXPECT_GE(q->value, 0);
  for (auto& w : wides) {
    if (w) {
      // Each round runs two frames, so survivors of the last round have counted 2 and those of the
      // first 6.
      EXPECT_GE(w->lanes[0], 2.0f);
    }
  }
}

}  // namespace
}  // namespace coretest
