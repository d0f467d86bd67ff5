// --record writes a run's input as a script that replays it headless to the
// same outcome: the same scenes, analytics texts, preferences and positions.
// Recorded here: the physics demo's agent sent walking, in a window (SDL's
// offscreen driver, real frame times), and the controls demo driven by a
// finger on its joystick, headless.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/run_vont.hpp"
#include "tests/support/temp_dir.hpp"

namespace {
using testing_support::readText;
using testing_support::readTrace;
using testing_support::runVont;

// The dumps stand before and after the walk, so that the distance covered can be checked. The
// preference is set between them to give the comparison of the stored files a value that came from
// the script.
constexpr const char* kWalk =
    "0.2 dump Walker\n"
    "0.3 call Walker NavMeshAgent.SetDestination [8, 0, 8]\n"
    "1.3 pref-int Seen 3\n"
    "1.5 dump Walker\n"
    "1.5 quit\n";

// The finger lifts at 1.2 s, before the last dump, so the recording has to hold the release as
// well as the press and the move.
constexpr const char* kDrag =
    "0.2 dump Figure\n"
    "0.5 pointer down 1 180 560\n"
    "0.6 pointer move 1 250 490\n"
    "1.2 pointer up 1 250 490\n"
    "1.3 pref-int Seen 3\n"
    "1.5 dump Figure\n"
    "1.5 quit\n";

// What a run came to.
struct Outcome {
  std::vector<std::string> scenes, analytics;
  // Entry i here and entry i of the positions come from the same dump.
  std::vector<long long> dumpFrames;
  std::vector<nlohmann::json> positions;
};

Outcome outcomeOf(const std::filesystem::path& trace) {
  Outcome o;
  for (auto& e : readTrace(trace)) {
    if (e["event"] == "scene") o.scenes.push_back(e["name"]);
    if (e["event"] == "analytics") o.analytics.push_back(e["text"]);
    if (e["event"] == "dump") {
      o.dumpFrames.push_back(e["frame"]);
      o.positions.push_back(e["position"]);
    }
  }
  return o;
}

struct RecordCase {
  const char* what;
  bool windowed;
  const char* scene;
  const char* script;
};

// The preferences file without what only a window stores (its size and state).
std::string gamePrefs(const std::filesystem::path& file) {
  // The objects keep their keys sorted, so two files with equal contents give equal text whatever
  // order they were written in.
  auto prefs = nlohmann::json::parse(readText(file));
  for (const char* key : {"WindowWidth", "WindowHeight", "WindowFullscreen"}) prefs["int"].erase(key);
  return prefs.dump();
}

class Recording : public ::testing::TestWithParam<RecordCase> {
 protected:
  // The recording and the replay pass different names, so neither run can read the other's
  // preferences or overwrite its trace.
  std::vector<std::string> common(const std::string& data, const std::string& trace) {
    return {"--content", VONT_SOURCE_DIR "/content", "--data-dir", (dir.path() / data).string(), "--trace",
            (dir.path() / trace).string()};
  }
  testing_support::TempDir dir{"vont-recording"};
};

TEST_P(Recording, ReplaysHeadlessToTheSameOutcome) {
  const RecordCase& c = GetParam();
  dir.write("input.txt", c.script);
  auto record = common("recorded", "recorded.jsonl");
  record.insert(record.end(), {"--scene", c.scene, "--script", (dir.path() / "input.txt").string(), "--record",
                               (dir.path() / "rec.txt").string()});
  if (c.windowed) {
    // Replaces a driver already chosen in the environment, and is taken back before the replay,
    // which opens no window.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ASSERT_EQ(runVont(record), 0) << c.what;
    unsetenv("SDL_VIDEODRIVER");
  } else {
    record.push_back("--headless");
    ASSERT_EQ(runVont(record), 0) << c.what;
  }
  const std::string script = readText(dir.path() / "rec.txt");
  // The replay's command line names no scene, seed or step, so the recording itself must carry
  // them.
  EXPECT_NE(script.find("start seed "), std::string::npos) << script;
  EXPECT_NE(script.find(std::string("start scene ") + c.scene), std::string::npos) << script;
  EXPECT_NE(script.find("frame-time "), std::string::npos) << script;

  // The replay starts from a fresh data folder, with nothing but the recording.
  auto replay = common("replayed", "replayed.jsonl");
  replay.insert(replay.end(), {"--headless", "--script", (dir.path() / "rec.txt").string()});
  ASSERT_EQ(runVont(replay), 0) << c.what;

  Outcome recorded = outcomeOf(dir.path() / "recorded.jsonl"), replayed = outcomeOf(dir.path() / "replayed.jsonl");
  EXPECT_EQ(replayed.scenes, recorded.scenes) << c.what;
  EXPECT_EQ(replayed.analytics, recorded.analytics) << c.what;
  // Equal frames make the positions below comparable, since both runs then dumped at the same
  // step.
  EXPECT_EQ(replayed.dumpFrames, recorded.dumpFrames) << c.what;
  ASSERT_EQ(replayed.positions.size(), 2u) << c.what;
  ASSERT_EQ(recorded.positions.size(), 2u) << c.what;
  // Only the last dump is compared here, within 0.0001 on each axis. The byte for byte comparison
  // further down is kept for the headless case, as the windowed run is recorded with real frame
  // times.
  for (int axis = 0; axis < 3; ++axis)
    EXPECT_NEAR(replayed.positions[1][axis].get<double>(), recorded.positions[1][axis].get<double>(), 1e-4)
        << c.what << ": axis " << axis;
  // Two runs that both stood still would also agree, so the recorded one must have moved more than
  // 0.5 along z.
  EXPECT_GT(std::abs(recorded.positions[1][2].get<double>() - recorded.positions[0][2].get<double>()), 0.5)
      << c.what << ": the input moved it";
  EXPECT_EQ(gamePrefs(dir.path() / "replayed" / "prefs.json"), gamePrefs(dir.path() / "recorded" / "prefs.json"))
      << c.what;
  if (!c.windowed) {
    EXPECT_TRUE(readText(dir.path() / "replayed.jsonl") == readText(dir.path() / "recorded.jsonl"))
        << "a headless recording replays to the very same trace";
  }
}

// The test names come from the windowed flag alone. GoogleTest needs unique names within a suite,
// so a further case needs another way of naming.
INSTANTIATE_TEST_SUITE_P(Runs, Recording,
                         ::testing::Values(RecordCase{"in a window", true, "PhysicsDemo", kWalk},
                                           RecordCase{"headless", false, "ControlsDemo", kDrag}),
                         [](const auto& p) { return p.param.windowed ? "Windowed" : "Headless"; });

}  // namespace
