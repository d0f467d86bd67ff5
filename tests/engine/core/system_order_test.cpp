// Systems run at their declared places in every step of the frame, whatever
// order a scene happened to create them in.

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/world.hpp"

namespace {

using engine::SystemOrder;
using engine::World;

// Shared by all probes in this program and emptied by nothing but the tests, so each test clears
// it before the calls it wants to read.
std::vector<std::string> g_calls;  // "step:system", in call order

// The expected lists are compared by these strings, so a place without its own case would read
// "other" and could not be told from another such place.
const char* placeName(SystemOrder place) {
  switch (place) {
    case SystemOrder::kInput: return "input";
    case SystemOrder::kNet: return "net";
    case SystemOrder::kUi: return "ui";
    case SystemOrder::kPhysics: return "physics";
    case SystemOrder::kAnimation: return "animation";
    case SystemOrder::kParticles: return "particles";
    case SystemOrder::kAudio: return "audio";
    case SystemOrder::kRender: return "render";
    case SystemOrder::kScenes: return "scenes";
    default: return "other";
  }
}

// Stands at `Place` and notes every step it is called in. `Second` makes a
// second class at the same place.
template <SystemOrder Place, bool Second = false>
struct Probe : engine::System {
  // The place belongs to the type, so two systems at one place need two classes; that is what
  // `Second` is for.
  static constexpr SystemOrder order = Place;
  explicit Probe(World&) {}
  // For kAudio this gives "audio", or "audio2" when Second is set, which keeps two probes at one
  // place apart in the log.
  static std::string name() { return std::string(placeName(Place)) + (Second ? "2" : ""); }
  // The physics system in its own step is logged as "physics:physics"; the step comes before the
  // colon and inStep splits it off again.
  void note(const char* step) { g_calls.push_back(std::string(step) + ":" + name()); }
  void input(World&) override { note("input"); }
  void physicsStep(World&, float) override { note("physics"); }
  void animate(World&) override { note("animate"); }
  void render(World&) override { note("render"); }
  void endFrame(World&) override { note("end"); }
  void sceneCleared(World&) override { note("cleared"); }
};

using Audio = Probe<SystemOrder::kAudio>;
using Animation = Probe<SystemOrder::kAnimation>;
using Particles = Probe<SystemOrder::kParticles>;
using Input = Probe<SystemOrder::kInput>;
using Ui = Probe<SystemOrder::kUi>;
using Physics = Probe<SystemOrder::kPhysics>;
using Render = Probe<SystemOrder::kRender>;
using Scenes = Probe<SystemOrder::kScenes>;
using Net = Probe<SystemOrder::kNet>;

using Create = std::function<void(World&)>;
// Hides the system's type behind a plain function object, so that an order of creation can be
// written as a list in a table.
template <class S>
Create make() {
  return [](World& w) { w.system<S>(); };
}

// The calls of one step, by system name.
std::vector<std::string> inStep(const std::string& step) {
  std::vector<std::string> out;
  // rfind with position 0 matches at the start only, so it works as a "starts with" test: for the
  // step "input", "input:ui" yields "ui" while "physics:input" is passed over.
  for (const std::string& c : g_calls)
    if (c.rfind(step + ":", 0) == 0) out.push_back(c.substr(step.size() + 1));
  return out;
}

// One order of creation and the single list that every step must then produce.
struct ScrambledCase {
  const char* label;
  std::vector<Create> creation;
  std::vector<std::string> order;  // the declared order of the same systems
};

// GoogleTest finds this by argument lookup and prints the case with it; without it a failure would
// show raw bytes of the struct.
void PrintTo(const ScrambledCase& c, std::ostream* os) {
  *os << c.label << ":";
  for (const std::string& s : c.order) *os << " " << s;
}

class SystemOrderTest : public ::testing::TestWithParam<ScrambledCase> {
 protected:
  // The log outlives a test, so entries of the case before would otherwise head the lists of this
  // one.
  void SetUp() override { g_calls.clear(); }
};

TEST_P(SystemOrderTest, EveryStepCallsTheSystemsInDeclaredOrder) {
  const ScrambledCase& c = GetParam();
  World world;
  for (const Create& create : c.creation) create(world);
  // Exactly one fixed step long, so that physicsStep runs once. Two steps would list each system
  // twice under "physics", a frame too short for one would leave that list empty, and both would
  // fail the comparison.
  world.frame(world.time.fixedDeltaTime);  // one physics step
  for (const char* step : {"input", "physics", "animate", "render", "end"})
    EXPECT_EQ(inStep(step), c.order) << "step " << step;

  // clearScene is called outside a frame, so its notifications are read by themselves from an
  // empty log.
  g_calls.clear();
  world.clearScene();
  EXPECT_EQ(inStep("cleared"), c.order);
}

// Shared by the cases that create all nine systems; cases with fewer spell out their own list.
const std::vector<std::string> kAll = {"input", "net",       "ui",    "physics", "animation",
                                       "particles", "audio", "render", "scenes"};

// The last case pins down ties: audio2 is created before audio and stays before it, while
// animation, created between them, still moves ahead of both. The labels become parts of test
// names, where GoogleTest takes only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Creation, SystemOrderTest,
    ::testing::Values(
        ScrambledCase{"declared",
                      {make<Input>(), make<Net>(), make<Ui>(), make<Physics>(), make<Animation>(),
                       make<Particles>(), make<Audio>(), make<Render>(), make<Scenes>()},
                      kAll},
        ScrambledCase{"reversed",
                      {make<Scenes>(), make<Render>(), make<Audio>(), make<Particles>(), make<Animation>(),
                       make<Physics>(), make<Ui>(), make<Net>(), make<Input>()},
                      kAll},
        ScrambledCase{"audio_before_animation",
                      {make<Audio>(), make<Input>(), make<Ui>(), make<Scenes>(), make<Animation>()},
                      {"input", "ui", "animation", "audio", "scenes"}},
        ScrambledCase{"interleaved",
                      {make<Ui>(), make<Render>(), make<Input>(), make<Particles>(), make<Net>(),
                       make<Scenes>(), make<Physics>(), make<Audio>(), make<Animation>()},
                      kAll},
        ScrambledCase{"same_place_in_creation_order",
                      {make<Probe<SystemOrder::kAudio, true>>(), make<Animation>(), make<Audio>()},
                      {"animation", "audio2", "audio"}}),
    [](const ::testing::TestParamInfo<ScrambledCase>& param) { return std::string(param.param.label); });

// Creates `Made` the first time it is called in the input step.
template <SystemOrder Place, class Made>
struct Creator : Probe<Place> {
  using Probe<Place>::Probe;
  // Logs itself first and creates afterwards, so the lists show the creator too. It asks for
  // `Made` in every frame, but only the first request creates it.
  void input(World& world) override {
    Probe<Place>::input(world);
    world.system<Made>();
  }
};

// A system created while the systems run joins at its place: it is called in
// the same step when its place is still ahead, and from the next frame when it
// is already behind.
TEST(SystemOrder, ASystemCreatedWhileTheyRunJoinsAtItsPlace) {
  struct Case {
    const char* label;
    std::function<void(World&)> setUp;
    std::vector<std::string> firstFrame, secondFrame;
  };
  // In "ahead" the ui probe creates scenes, whose place is later, so scenes is still reached in
  // the first frame. In "behind" it creates input, whose place has passed, so input first shows in
  // the second frame. Putting input in front of the running system must not make ui or audio run
  // twice or be skipped, which the exact lists would reveal.
  const Case cases[] = {
      {"ahead",
       [](World& w) {
         w.system<Creator<SystemOrder::kUi, Scenes>>();
         w.system<Audio>();
       },
       {"ui", "audio", "scenes"},
       {"ui", "audio", "scenes"}},
      {"behind",
       [](World& w) {
         w.system<Audio>();
         w.system<Creator<SystemOrder::kUi, Input>>();
       },
       {"ui", "audio"},
       {"input", "ui", "audio"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // A new world for each case, yet the same one for both frames, since the second frame checks
    // what the first one created.
    World world;
    c.setUp(world);
    g_calls.clear();
    world.frame(0.01f);
    EXPECT_EQ(inStep("input"), c.firstFrame);
    // Emptied between the frames, or the second list would start with the calls of the first.
    g_calls.clear();
    world.frame(0.01f);
    EXPECT_EQ(inStep("input"), c.secondFrame);
  }
}

}  // namespace
