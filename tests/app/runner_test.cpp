/*
 * Starts the runner inside the test process, on small scenes written to a temporary folder and on
 * the shipped content, and judges a run by its exit code, its trace and the state it leaves. The
 * fixture supplies the folder and the common options, and a table of refused runs builds on it.
 * The shipped-content tests make their own folders instead. Analytics, the platform kind and the
 * loaded bundles outlive a single run, so tests that depend on them reset or check them.
 */
#include "app/runner.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <ostream>

#include <nlohmann/json.hpp>

#include "app/options.hpp"
#include "engine/bundle/bundle.hpp"
#include "engine/data/content.hpp"
#include "engine/services/analytics.hpp"
#include "engine/services/platform.hpp"
#include "engine/services/preference_store.hpp"
#include "tests/support/case_names.hpp"
#include "tests/support/run_vont.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

using testing_support::TempDir;

using testing_support::readTrace;
using testing_support::runVont;

class RunnerTest : public ::testing::Test {
 protected:
  // Callers append their own options to this list. The scene is given relative to the content
  // folder, so a file from writeScene("s.json", ...) is named "scenes/s.json" here.
  std::vector<std::string> base(const std::string& scene) {
    return {"--headless", "--content", (dir.path() / "content").string(), "--data-dir", (dir.path() / "data").string(),
            "--trace", trace().string(), "--scene", scene};
  }
  std::filesystem::path trace() const { return dir.path() / "trace.jsonl"; }
  void writeScene(const std::string& name, const std::string& text) { dir.write("content/scenes/" + name, text); }

  // GoogleTest builds a new fixture for each test, so each one starts with a new folder and no
  // stored preferences.
  TempDir dir{"vont-runner"};
};

TEST_F(RunnerTest, RunsASceneAndTracesJsonLines) {
  writeScene("small.json", R"({"name": "Small", "objects": [{"name": "Target", "id": "t"},
    {"name": "Cam", "components": [{"type": "OrbitCam_Simple", "target": {"object": "t"}, "distance": 4}]}]})");
  // The call and the tap are both meant to fail. The preference line comes after them, so finding
  // its value at the end proves that the run went on past two errors.
  dir.write("script.txt", "0.5 dump Cam\n1 call Cam OrbitCam_Simple.nothing\n1 tap Target\n1 pref-int Reward 40\n");
  auto args = base("scenes/small.json");
  args.insert(args.end(), {"--seconds", "2", "--script", (dir.path() / "script.txt").string()});
  ASSERT_EQ(runVont(args), 0);

  auto lines = readTrace(trace());
  ASSERT_GE(lines.size(), 4u);
  for (auto& l : lines) {
    EXPECT_TRUE(l.contains("t") && l.contains("frame") && l.contains("event")) << l.dump();
  }
  EXPECT_EQ(lines.front()["event"], "scene");
  EXPECT_EQ(lines.front()["name"], "Small");
  EXPECT_EQ(lines.front()["how"], "start");
  EXPECT_EQ(lines[1]["event"], "dump");
  EXPECT_EQ(lines[1]["components"][0]["fields"]["distance"], 4.0);
  // The step is a sixtieth of a second when no --dt is given, so 0.5 s falls on frame 30, and the
  // 2 s run ends on frame 120.
  EXPECT_EQ(lines[1]["frame"], 30);
  EXPECT_EQ(lines[2]["event"], "error") << "an unknown method is an error and the run goes on";
  EXPECT_EQ(lines[3]["event"], "error") << "nothing to tap";
  EXPECT_EQ(lines.back()["event"], "prefs-flush");
  EXPECT_EQ(lines.back()["frame"], 120);

  // A second store reads the file back, so this checks what reached the disk and not what the
  // runner held in memory.
  engine::PreferenceStore stored(dir.path() / "data" / "prefs.json");
  EXPECT_EQ(stored.getInt("Reward"), 40) << "the store is flushed when the run ends";
}

TEST_F(RunnerTest, PresetPreferencesAndQuitFromTheScript) {
  writeScene("empty.json", R"({"objects": []})");
  dir.write("script.txt", "0.25 quit\n");
  auto args = base("scenes/empty.json");
  // No length is given, so the script's quit line ends the run, at 0.25 * 60 = frame 15. The text
  // preset has two equals signs to show that only the first one splits it: the key is "Name" and
  // the value "a=b".
  args.insert(args.end(), {"--script", (dir.path() / "script.txt").string(), "--pref-int", "Mode=2",
                           "--pref-text", "Name=a=b"});
  ASSERT_EQ(runVont(args), 0);
  auto lines = readTrace(trace());
  EXPECT_EQ(lines.back()["frame"], 15);
  engine::PreferenceStore stored(dir.path() / "data" / "prefs.json");
  EXPECT_EQ(stored.getInt("Mode"), 2);
  EXPECT_EQ(stored.getText("Name"), "a=b");
}

struct BadRun {
  const char* what;
  const char* scene;   // file content under content/scenes/s.json; null: none
  const char* script;  // null: none
  std::vector<std::string> extra;
  // In the table, -1 goes with options that are refused, 1 with a scene that cannot be loaded, and
  // 2 with a script, recording, screenshot or bundle that cannot be used.
  int exitCode;
};

void PrintTo(const BadRun& b, std::ostream* os) { *os << b.what << ", exit code " << b.exitCode; }

// RunnerTest is a plain fixture without parameters, so the parameter interface is added beside it
// to reuse its helpers.
class RunnerRefuses : public RunnerTest, public ::testing::WithParamInterface<BadRun> {};

TEST_P(RunnerRefuses, WithAClearErrorAndExitCode) {
  const BadRun& c = GetParam();
  // With a null scene the file is left unwritten while the options still name it, which is how the
  // missing scene case comes about.
  if (c.scene) writeScene("s.json", c.scene);
  auto args = base("scenes/s.json");
  if (c.script) {
    dir.write("script.txt", c.script);
    args.insert(args.end(), {"--script", (dir.path() / "script.txt").string()});
  }
  args.insert(args.end(), c.extra.begin(), c.extra.end());
  EXPECT_EQ(runVont(args), c.exitCode) << c.what;
  // A run refused for its options returns -1 and is not expected to leave a trace, so the error
  // event is looked for only with the positive codes.
  if (c.exitCode > 0) {
    bool errorTraced = false;
    for (auto& l : readTrace(trace())) errorTraced |= l["event"] == "error";
    EXPECT_TRUE(errorTraced) << c.what;
  }
}

// Several values are well formed but out of range. 1e39 is above the largest float, about 3.4e38,
// and 99999999999 is above the largest 32-bit int, 2147483647. A step of 1e-300 is positive as a
// double but becomes zero as a float, so a check for a positive step made before the conversion
// would let it through.
INSTANTIATE_TEST_SUITE_P(
    Cases, RunnerRefuses,
    ::testing::Values(BadRun{"malformed scene", R"({"objects": [)", nullptr, {}, 1},
                      BadRun{"unknown component", R"({"objects": [{"components": [{"type": "Nope"}]}]})", nullptr, {}, 1},
                      BadRun{"missing scene", nullptr, nullptr, {}, 1},
                      BadRun{"bad script", R"({"objects": []})", "1 fly away\n", {}, 2},
                      BadRun{"unknown option", R"({"objects": []})", nullptr, {"--fly"}, -1},
                      BadRun{"bad dt", R"({"objects": []})", nullptr, {"--dt", "0"}, -1},
                      BadRun{"bad platform", R"({"objects": []})", nullptr, {"--platform", "amiga"}, -1},
                      BadRun{"bad preset", R"({"objects": []})", nullptr, {"--pref-int", "Mode=two"}, -1},
                      BadRun{"bad screenshot", R"({"objects": []})", nullptr, {"--screenshot", "soon"}, -1},
                      BadRun{"preset beyond a float", R"({"objects": []})", nullptr, {"--pref-float", "K=1e39"}, -1},
                      BadRun{"preset int out of range", R"({"objects": []})", nullptr, {"--pref-int", "K=99999999999"}, -1},
                      BadRun{"a step that vanishes", R"({"objects": []})", nullptr, {"--dt", "1e-300"}, -1},
                      BadRun{"hex step", R"({"objects": []})", nullptr, {"--dt", "0x1p-4"}, -1},
                      BadRun{"endless seconds", R"({"objects": []})", nullptr, {"--seconds", "1e300"}, -1},
                      BadRun{"script is a folder", R"({"objects": []})", nullptr, {"--script", "/"}, 2},
                      BadRun{"screenshot into a missing folder", R"({"objects": []})", nullptr,
                             {"--screenshot", "1:/no-such-folder-for-vont/shot.png"}, 2},
                      BadRun{"scripted screenshot into a missing folder", R"({"objects": []})",
                             "1 screenshot /no-such-folder-for-vont/shot.png\n", {}, 2},
                      BadRun{"bad quality", R"({"objects": []})", nullptr, {"--quality", "ultra"}, -1},
                      BadRun{"unwritable recording", R"({"objects": []})", nullptr,
                             {"--record", "/nonexistent-folder/rec.txt"}, 2},
                      BadRun{"bad start line", R"({"objects": []})", "start seed many\n", {}, 2},
                      BadRun{"missing bundle", R"({"objects": []})", nullptr, {"--bundle", "/no-such-folder-for-vont/x.bundle"}, 2},
                      BadRun{"a bundle that is no archive", R"({"objects": []})", nullptr, {"--bundle", VONT_SOURCE_DIR "/README.md"}, 2}),
    testing_support::ByWhat());

}  // namespace

namespace {

// The shipped physics demo: a crate falls through a trigger gate onto the
// ground, a sprinkler's particles hit the ground, an agent walks across.
TEST(RunnerContent, PhysicsDemoTracesItsCallbacks) {
  TempDir dir("vont-physics-demo");
  auto trace = dir.path() / "trace.jsonl";
  // The agent is sent off at 0.1 s and dumped at 3 s, which leaves it 2.9 s to walk.
  dir.write("script.txt", "0.1 call Walker NavMeshAgent.SetDestination [8, 0, 8]\n3 dump Walker\n");
  ASSERT_EQ(runVont({"--headless", "--content", VONT_SOURCE_DIR "/content", "--data-dir", (dir.path() / "data").string(),
                     "--trace", trace.string(), "--scene", "PhysicsDemo", "--seconds", "3", "--script",
                     (dir.path() / "script.txt").string()}),
            0);
  // Reading an event that never occurred gives 0, so the check for no errors needs no separate
  // lookup.
  std::map<std::string, int> counts;
  nlohmann::json walker;
  for (auto& l : readTrace(trace)) {
    counts[l["event"]]++;
    if (l["event"] == "triggerEnter") {
      EXPECT_EQ(l["trigger"], "Gate");
    }
    if (l["event"] == "dump") walker = l;
  }
  // The crate must pass the gate exactly once, in and out. Collisions and particle hits get only a
  // lower bound, since one body or emitter can cause several.
  EXPECT_EQ(counts["triggerEnter"], 1);
  EXPECT_EQ(counts["triggerExit"], 1);
  EXPECT_GE(counts["collision"], 1);
  EXPECT_GE(counts["particleHit"], 1);
  EXPECT_EQ(counts["error"], 0);
  ASSERT_TRUE(walker.is_object());
  EXPECT_GT(walker["position"][0].get<float>(), -6.0f) << "the agent walked towards its destination";
}

// Starting past the consent dialog (which initialises analytics) still sends the
// scene's events to an initialised service: no warning, the level's event recorded.
TEST(RunnerContent, AStartPastTheConsentDialogInitialisesAnalytics) {
  TempDir dir("vont-direct-start");
  auto trace = dir.path() / "trace.jsonl";
  // An earlier test in this process may have left the service initialised, which would hide a run
  // that fails to do it itself.
  engine::analytics::shutdown();
  ASSERT_EQ(runVont({"--headless", "--content", VONT_SOURCE_DIR "/content", "--data-dir", (dir.path() / "data").string(),
                     "--trace", trace.string(), "--scene", "Vont_GamePlay", "--frames", "3"}),
            0);
  // Three frames are enough for the level to report its start, so the test need not play any of
  // it.
  bool started = false;
  for (auto& l : readTrace(trace)) {
    if (l["event"] == "analytics" && l["text"] == "Vont_Level 1 Started") started = true;
    if (l["event"] == "log") {
      EXPECT_EQ(l["text"].get<std::string>().find("before the service"), std::string::npos);
    }
  }
  EXPECT_TRUE(started);
  EXPECT_TRUE(engine::analytics::initialized());
  // Leaves the service uninitialised for the tests that follow.
  engine::analytics::shutdown();
}

// A bundle's scene started directly: --bundle loads the packed file before the
// first scene (which may then be one of its scenes), and the run unloads it at its end.
TEST(RunnerContent, ABundleGivenOnTheCommandLineIsLoadedBeforeTheFirstScene) {
  TempDir dir("vont-bundle-start");
  auto trace = dir.path() / "trace.jsonl";
  // The content comes from the source tree but the packed bundle from the build tree, so the
  // bundles must be built before this test runs.
  ASSERT_EQ(runVont({"--headless", "--content", VONT_SOURCE_DIR "/content", "--data-dir", (dir.path() / "data").string(),
                     "--trace", trace.string(), "--bundle", VONT_BINARY_DIR "/bundles/orvex.bundle", "--scene",
                     "Orvex_LevelSelection", "--frames", "3"}),
            0);
  std::vector<std::string> scenes;
  for (auto& l : readTrace(trace)) {
    EXPECT_NE(l["event"], "error") << l.dump();
    if (l["event"] == "scene") scenes.push_back(l["name"]);
  }
  EXPECT_EQ(scenes, std::vector<std::string>{"Orvex_LevelSelection"});
  // The list of loaded bundles belongs to the process, so it can be read after the run. The second
  // run below relies on it being empty: a bundle still loaded could supply the scene that has to
  // be unknown there.
  EXPECT_TRUE(engine::ContentBundle::loadedBundles().empty()) << "unloaded when the run ended";

  // Without it the bundle's scene is unknown.
  EXPECT_EQ(runVont({"--headless", "--content", VONT_SOURCE_DIR "/content", "--data-dir", (dir.path() / "data").string(),
                     "--trace", trace.string(), "--scene", "Orvex_LevelSelection", "--frames", "3"}),
            1);
}

// On a phone it also initialises the adverts, with consent as the dialog gives
// it, so that the scene's adverts show; elsewhere there are none to initialise.
TEST(RunnerContent, AStartPastTheConsentDialogOnAPhoneInitialisesAdverts) {
  // The same scene runs on both platforms, so the platform option is the only difference that can
  // explain a different count.
  for (const char* platform : {"android", "desktop"}) {
    TempDir dir("vont-direct-start-ads");
    auto trace = dir.path() / "trace.jsonl";
    ASSERT_EQ(runVont({"--headless", "--content", VONT_SOURCE_DIR "/content", "--data-dir",
                       (dir.path() / "data").string(), "--trace", trace.string(), "--scene", "Vont_GamePlay",
                       "--frames", "3", "--platform", platform}),
              0);
    // Only calls that carry consent are counted, so an initialisation without it leaves the
    // phone's count at 0 and fails. The exact count of 1 also catches a second initialisation.
    int initialised = 0;
    for (auto& l : readTrace(trace))
      if (l["event"] == "ad" && l["call"] == "initialize" && l["consent"] == true) ++initialised;
    EXPECT_EQ(initialised, std::string(platform) == "android" ? 1 : 0) << platform;
  }
  // The platform kind is global to the process, so it is set back to desktop here without relying
  // on which platform the loop ran last.
  engine::platform::setKind(engine::platform::Kind::desktop);
  engine::analytics::shutdown();
}

}  // namespace
