// Timed routines: their waits, routines waiting on routines and operations, and
// when they stop.

#include <ostream>
#include <stdexcept>

#include "engine/core/log.hpp"
#include "tests/engine/core/probe.hpp"

namespace coretest {
namespace {

using engine::Routine;
using engine::SceneObject;
using Frames = std::vector<int64_t>;
using Lines = std::vector<std::string>;

// Coroutines take what they use by value or pointer: their frames outlive the call.
template <class Wait>
Routine waitOnce(Probe* p, Wait wait) {
  // Runs inside the startRoutine call, before it returns, because a routine runs at once up to its
  // first wait.
  p->ran("start");
  // The wait is held in the coroutine's own frame and moved from there. The code after it uses p
  // again, so it depends on the routine being ended before its probe is removed.
  co_await std::move(wait);
  p->ran("resumed");
}

// Journals once on starting and once more for each frame, so n frames give n + 1 entries. It has
// no end of its own and runs until something stops it.
Routine everyFrame(Probe* p, std::string what) {
  for (;;) {
    p->ran(what);
    co_await engine::nextFrame();
  }
}

// The resumed frames are counted from the start in frame 0. An empty list means that the wait is
// still pending when the case ends.
struct WaitCase {
  const char* name;
  std::function<Routine(Probe*)> make;
  float dt;
  float timeScale;
  int frames;
  Frames resumed;
};

void PrintTo(const WaitCase& c, std::ostream* os) {
  *os << c.name << ": " << c.frames << " frames of " << c.dt << " s at time scale " << c.timeScale << ", resumes "
      << c.resumed.size() << " times";
}

class RoutineWait : public CoreTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(RoutineWait, ResumesInTheExpectedFrame) {
  const WaitCase& c = GetParam();
  Probe& a = probe(world.create("A"), "a");
  world.time.timeScale = c.timeScale;
  a.startRoutine(c.make(&a));
  EXPECT_EQ(journal().count("a", "start"), 1) << "a routine runs at once up to its first wait";
  world.frames(c.frames, c.dt);
  EXPECT_EQ(journal().frames("a", "resumed"), c.resumed);
  // A routine that has resumed runs to its end and is dropped from the count. One still waiting,
  // as with scaled seconds at time scale 0, remains as the single running routine.
  EXPECT_EQ(world.runningRoutines(), c.resumed.empty() ? 1u : 0u);
}

Routine onFrameFour(Probe* p) {
  // The condition captures the pointer by value, since it is called in later frames, long after
  // this function has returned.
  return waitOnce(p, engine::until([p] { return p->world().time.frameCount >= 4; }));
}

// Half a second takes 5 frames of 0.1 s, 25 of 0.02 s, or 10 of 0.1 s at half time scale, where
// each adds 0.05 s. At time scale 0 the scaled wait stands still, while real seconds and frame
// counts go on. A wait that is already over, such as 0 seconds, 0 frames or a true condition,
// still costs one frame.
const WaitCase kWaitCases[] = {
    {"Seconds", [](Probe* p) { return waitOnce(p, engine::seconds(0.5)); }, 0.1f, 1, 10, {5}},
    {"SecondsAtFiftyFramesASecond", [](Probe* p) { return waitOnce(p, engine::seconds(0.5)); }, 0.02f, 1, 40, {25}},
    {"SecondsAtHalfTimeScale", [](Probe* p) { return waitOnce(p, engine::seconds(0.5)); }, 0.1f, 0.5f, 20, {10}},
    {"SecondsStandStillAtTimeScaleZero", [](Probe* p) { return waitOnce(p, engine::seconds(0.5)); }, 0.1f, 0, 50, {}},
    {"ZeroSecondsLastIntoTheNextFrame", [](Probe* p) { return waitOnce(p, engine::seconds(0)); }, 0.1f, 1, 3, {1}},
    {"RealSecondsIgnoreTimeScale", [](Probe* p) { return waitOnce(p, engine::realSeconds(0.5)); }, 0.1f, 0, 10, {5}},
    {"Frames", [](Probe* p) { return waitOnce(p, engine::frames(3)); }, 0.1f, 1, 10, {3}},
    {"FramesAtTimeScaleZero", [](Probe* p) { return waitOnce(p, engine::frames(3)); }, 0.1f, 0, 10, {3}},
    {"ZeroFramesIsTheNextFrame", [](Probe* p) { return waitOnce(p, engine::frames(0)); }, 0.1f, 1, 3, {1}},
    {"NextFrame", [](Probe* p) { return waitOnce(p, engine::nextFrame()); }, 0.1f, 1, 3, {1}},
    {"Until", onFrameFour, 0.1f, 1, 10, {4}},
    {"UntilAlreadyTrue", [](Probe* p) { return waitOnce(p, engine::until([] { return true; })); }, 0.1f, 1, 3, {1}},
};

INSTANTIATE_TEST_SUITE_P(Routines, RoutineWait, ::testing::ValuesIn(kWaitCases), ByName());

TEST_F(CoreTest, RoutinesResumeAfterDelayedCallsAndBeforeLateFrame) {
  Probe& a = probe(world.create("A"), "a");
  // The 0.05 s delay runs out within the single 0.1 s frame below, so the call and the routine
  // fall due in the same frame and their order shows.
  a.invoke("Fire", 0.05f);
  a.startRoutine(waitOnce(&a, engine::nextFrame()));
  // Drops the entries made by creation and by the routine's start, leaving just those of the frame
  // under test.
  journal().clear();
  world.frame(0.1f);
  EXPECT_EQ(journal().lines({"onFrame", "Fire", "resumed", "onLateFrame"}),
            (Lines{"a.onFrame", "a.Fire", "a.resumed", "a.onLateFrame"}));
}

struct Loading : engine::AsyncOperation {
  std::string scene = "Level2";
};

// The shared pointer is taken by value, so the operation lives as long as the waiting routine and
// its scene name can still be read afterwards.
Routine load(Probe* p, std::shared_ptr<Loading> op) {
  co_await op;
  p->ran("loaded " + op->scene);
}

TEST_F(CoreTest, RoutineWaitsForAnAsynchronousOperation) {
  Probe& a = probe(world.create("A"), "a");
  auto op = std::make_shared<Loading>();
  // onFrame comes before routines resume, so setting done in frame 4 lets the routine go on in
  // that same frame. Had the order been the other way round, it would resume in frame 5.
  a.actions["onFrame"] = [op](Probe& p) {
    int64_t f = p.world().time.frameCount;
    op->progress = 0.25f * static_cast<float>(f);
    if (f == 4) op->done = true;
  };
  a.startRoutine(load(&a, op));
  world.frames(8, 0.02f);
  EXPECT_EQ(journal().frames("a", "loaded Level2"), (Frames{4}));

  // An operation already done when awaited still lets a frame pass.
  journal().clear();
  // Eight frames have passed and the operation has been done since frame 4, so the routine starts
  // in frame 8 and resumes in frame 9.
  a.startRoutine(waitOnce(&a, engine::AsyncHandle(op)));
  world.frame(0.02f);
  EXPECT_EQ(journal().frames("a", "resumed"), (Frames{9}));
}

Routine inner(Probe* p) {
  p->ran("inner start");
  co_await engine::frames(2);
  p->ran("inner end");
}

Routine outer(Probe* p) {
  p->ran("outer start");
  // The inner routine runs up to its first wait before this call returns, which puts "inner start"
  // ahead of "outer started inner" in the journal.
  auto child = p->startRoutine(inner(p));
  p->ran("outer started inner");
  co_await child;
  p->ran("outer end");
}

TEST_F(CoreTest, RoutineStartsAnotherAndWaitsForIt) {
  Probe& a = probe(world.create("A"), "a");
  a.startRoutine(outer(&a));
  EXPECT_EQ(journal().lines(), (Lines{"a.onCreate", "a.onActivate", "a.outer start", "a.inner start",
                                      "a.outer started inner"}));
  world.frames(5, 0.02f);
  const auto innerEnd = journal().frames("a", "inner end");
  const auto outerEnd = journal().frames("a", "outer end");
  ASSERT_EQ(innerEnd, (Frames{2}));
  ASSERT_EQ(outerEnd.size(), 1u);
  // The outer routine may go on in the frame the inner one ends or in the one after, so frames 2
  // and 3 are both accepted.
  EXPECT_GE(outerEnd[0], innerEnd[0]);
  EXPECT_LE(outerEnd[0], innerEnd[0] + 1);
  EXPECT_EQ(world.runningRoutines(), 0u);
}

TEST_F(CoreTest, WaitingOnAFinishedOrStoppedRoutineEndsOnTheNextFrame) {
  Probe& a = probe(world.create("A"), "a");
  // The condition holds from the start, so this routine ends in frame 1 and its handle then reads
  // as empty.
  auto done = a.startRoutine(waitOnce(&a, engine::until([] { return true; })));
  world.frame(0.02f);
  EXPECT_FALSE(done);
  journal().clear();
  auto forever = a.startRoutine(everyFrame(&a, "loop"));
  // Waits on a routine that has already ended, and so resumes in frame 2.
  a.startRoutine(waitOnce(&a, done));
  auto waiter = a.startRoutine(waitOnce(&a, forever));
  world.frame(0.02f);
  // Just the first waiter has resumed; the second still waits on the endless loop.
  EXPECT_EQ(journal().frames("a", "resumed"), (Frames{2}));
  a.stopRoutine(forever);
  EXPECT_FALSE(forever);
  // The loop is stopped after frame 2, which frees its waiter in frame 3. The extra frame shows
  // that neither waiter resumes twice.
  world.frames(2, 0.02f);
  EXPECT_EQ(journal().frames("a", "resumed"), (Frames{2, 3}));
  EXPECT_FALSE(waiter);
}

struct StopCase {
  const char* name;
  std::function<void(engine::World&, SceneObject& parent, SceneObject& own, Probe&)> act;
  bool keepsRunning;
  // The start in frame 0 and frames 1 and 2 give 3 loops before the case acts. The five frames
  // after it bring an undisturbed routine to 8.
  int loops;  // frames 0 to 7
};

void PrintTo(const StopCase& c, std::ostream* os) {
  *os << c.name << ": " << (c.keepsRunning ? "keeps running" : "stops") << ", " << c.loops << " loops";
}

class RoutineStop : public CoreTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(RoutineStop, StopsOnDeactivationAndRemovalButNotOnDisable) {
  const StopCase& c = GetParam();
  SceneObject& parent = world.create("Parent");
  SceneObject& own = world.create("Own", &parent);
  Probe& a = probe(own, "a");
  // A control on an unrelated object, which must reach all 8 loops whatever happens to the first
  // one.
  Probe& other = probe(world.create("Other"), "other");
  // One case destroys the parent, so the code after the action may reach it only through this
  // reference.
  engine::Ref<SceneObject> parentRef(parent);
  auto ref = a.startRoutine(everyFrame(&a, "loop"));
  other.startRoutine(everyFrame(&other, "loop"));
  world.frames(2, 0.02f);
  c.act(world, parent, own, a);
  world.frames(3, 0.02f);
  // Whatever happened, bring the object back: a stopped routine stays stopped.
  if (parentRef && !parentRef->activeSelf()) parentRef->setActive(true);
  world.frames(2, 0.02f);
  EXPECT_EQ(journal().count("a", "loop"), c.loops);
  EXPECT_EQ(static_cast<bool>(ref), c.keepsRunning);
  EXPECT_EQ(journal().count("other", "loop"), 8);
}

// Disabling the behaviour leaves its routine running for all 8 loops. Deactivating the object or a
// parent ends it at once, at 3 loops. A deferred destroy lets frame 3 run first and gives 4.
const StopCase kStopCases[] = {
    {"Disabled", [](engine::World&, SceneObject&, SceneObject&, Probe& p) { p.setEnabled(false); }, true, 8},
    {"DisabledAndEnabled",
     [](engine::World&, SceneObject&, SceneObject&, Probe& p) {
       p.setEnabled(false);
       p.setEnabled(true);
     },
     true, 8},
    {"OwnObjectDeactivated",
     [](engine::World&, SceneObject&, SceneObject& own, Probe&) {
       // Switching straight back on does not help: the routine ends on the deactivation itself,
       // not on a check in the next frame.
       own.setActive(false);
       own.setActive(true);
     },
     false, 3},
    {"ParentDeactivated", [](engine::World&, SceneObject& parent, SceneObject&, Probe&) { parent.setActive(false); },
     false, 3},
    {"DeactivatedWhileDisabled",
     [](engine::World&, SceneObject&, SceneObject& own, Probe& p) {
       // A disabled behaviour's routine must still end when its object is deactivated, even though
       // the behaviour was already off.
       p.setEnabled(false);
       own.setActive(false);
       own.setActive(true);
     },
     false, 3},
    {"BehaviourRemoved", [](engine::World& w, SceneObject&, SceneObject&, Probe& p) { w.destroy(p); }, false, 4},  // removed at the end of that frame
    {"ObjectRemoved", [](engine::World& w, SceneObject& parent, SceneObject&, Probe&) { w.destroy(parent); }, false, 4},
    {"AllStopped",
     [](engine::World&, SceneObject&, SceneObject&, Probe& p) { p.stopAllRoutines(); }, false, 3},
};

INSTANTIATE_TEST_SUITE_P(Routines, RoutineStop, ::testing::ValuesIn(kStopCases), ByName());

Routine deactivateSelf(Probe* p) {
  co_await engine::nextFrame();
  p->object().setActive(false);
  p->ran("after deactivating");  // runs: the routine ends at its next wait
  co_await engine::nextFrame();
  p->ran("never");
}

Routine removeSelf(Probe* p) {
  co_await engine::nextFrame();
  // This removes the behaviour whose routine is now running. From here on p must not be used; the
  // line after the next wait is not reached, because the routine ends at that wait.
  p->world().destroyImmediate(p->object());
  co_await engine::nextFrame();
  p->ran("never");
}

TEST_F(CoreTest, RoutineThatDeactivatesOrRemovesItsOwnObjectEndsAtItsNextWait) {
  Probe& a = probe(world.create("A"), "a");
  Probe& b = probe(world.create("B"), "b");
  a.startRoutine(deactivateSelf(&a));
  b.startRoutine(removeSelf(&b));
  // The first frame resumes both routines and the other three give them the chance to come back
  // wrongly.
  world.frames(4, 0.02f);
  EXPECT_EQ(journal().count("a", "after deactivating"), 1);
  EXPECT_EQ(journal().count("a", "never"), 0);
  EXPECT_EQ(journal().count("b", "never"), 0);
  EXPECT_EQ(world.find("B"), nullptr);
  EXPECT_EQ(world.runningRoutines(), 0u);
}

Routine failing(Probe* p) {
  co_await engine::nextFrame();
  p->ran("before failing");
  // The exception leaves the coroutine body and must not escape from the frame call. The engine
  // logs its text once and ends this routine.
  throw std::runtime_error("routine fell over");
}

TEST_F(CoreTest, FailingRoutineIsLoggedAndEnds) {
  engine::log::Capture log;
  Probe& a = probe(world.create("A"), "a");
  a.startRoutine(failing(&a));
  a.startRoutine(everyFrame(&a, "loop"));
  world.frames(3, 0.02f);
  EXPECT_EQ(log.count("routine fell over"), 1);
  EXPECT_EQ(journal().count("a", "before failing"), 1);
  // The second routine on the same probe is unaffected: one loop at the start and one in each of
  // the 3 frames. It is also the one still counted as running below.
  EXPECT_EQ(journal().count("a", "loop"), 4);
  EXPECT_EQ(world.runningRoutines(), 1u);
}

TEST_F(CoreTest, RoutineOnAnInactiveObjectIsRefused) {
  engine::log::Capture log;
  SceneObject& o = world.create("A");
  Probe& a = probe(o, "a");
  o.setActive(false);
  // Refusal means an error in the log, an empty handle and a body that does not run even up to its
  // first wait.
  auto ref = a.startRoutine(everyFrame(&a, "loop"));
  EXPECT_FALSE(ref);
  EXPECT_TRUE(log.hasError());
  // Activating the object later does not start the refused routine, so the count stays at 0.
  o.setActive(true);
  world.frames(2, 0.02f);
  EXPECT_EQ(journal().count("a", "loop"), 0);

  // A disabled behaviour on an active object may run one.
  a.setEnabled(false);
  EXPECT_TRUE(a.startRoutine(everyFrame(&a, "loop")));
  world.frames(2, 0.02f);
  // One loop on starting and one in each of the 2 frames.
  EXPECT_EQ(journal().count("a", "loop"), 3);
}

}  // namespace
}  // namespace coretest
