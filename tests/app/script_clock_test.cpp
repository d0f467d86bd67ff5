// The script clock of headless runs: commands due at k frames run after frame
// k exactly, game time follows --dt even above the frame-time cap, and parts
// of a script wait for a scene to load.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/run_vont.hpp"
#include "tests/support/temp_dir.hpp"

namespace {
using testing_support::readTrace;
using testing_support::runVont;
using testing_support::TempDir;

// The options go after the arguments that every case shares, and the run's dumps and closing flush
// are compared with these strings exactly, so a missing, extra or shifted dump fails the case.
struct ClockCase {
  const char* what;
  std::vector<std::string> options;
  std::string script;
  std::string dumps;  // "FRAME@T" of each dump, in order
  std::string end;    // "FRAME@T" of the closing prefs-flush
};

std::string at(const nlohmann::json& e) {
  char t[32];
  std::snprintf(t, sizeof t, "%.4f", e["t"].get<double>());
  return std::to_string(e["frame"].get<long long>()) + "@" + t;
}

// Each time is k * dt rather than a running sum, so no error builds up over the lines.
// std::to_string writes six decimals: dt 0.02 gives "0.020000 dump Thing", then "0.040000 dump
// Thing".
std::string dumpsEvery(double dt, int count) {
  std::string s;
  for (int k = 1; k <= count; ++k) s += std::to_string(k * dt) + " dump Thing\n";
  return s;
}

class ScriptClock : public ::testing::TestWithParam<ClockCase> {};

TEST_P(ScriptClock, RunsCommandsOnTheirFrame) {
  const ClockCase& c = GetParam();
  TempDir dir("vont-clock");
  dir.write("content/scenes/s.json", R"({"name": "S", "objects": [{"name": "Thing"}]})");
  dir.write("script.txt", c.script);
  std::vector<std::string> args = {"--headless", "--content", (dir.path() / "content").string(), "--data-dir",
                                   (dir.path() / "data").string(), "--trace", (dir.path() / "t.jsonl").string(),
                                   "--scene", "scenes/s.json", "--script", (dir.path() / "script.txt").string()};
  args.insert(args.end(), c.options.begin(), c.options.end());
  // A failed run stops the test here, since its trace could not be relied on below.
  ASSERT_EQ(runVont(args), 0);
  std::string dumps, end;
  for (auto& e : readTrace(dir.path() / "t.jsonl")) {
    if (e["event"] == "dump") dumps += (dumps.empty() ? "" : " ") + at(e);
    // A later flush overwrites an earlier one, so the last in the trace is compared; with none,
    // the empty string fails the case.
    if (e["event"] == "prefs-flush") end = at(e);
  }
  EXPECT_EQ(dumps, c.dumps) << c.what;
  EXPECT_EQ(end, c.end) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Runs, ScriptClock,
    ::testing::Values(
        ClockCase{"twelve dumps a frame apart, at a frame time no float holds exactly",
                  {"--dt", "0.02", "--frames", "12"},
                  dumpsEvery(0.02, 12),
                  "1@0.0200 2@0.0400 3@0.0600 4@0.0800 5@0.1000 6@0.1200 7@0.1400 8@0.1600 9@0.1800 10@0.2000 "
                  "11@0.2200 12@0.2400",
                  "12@0.2400"},
        ClockCase{"frames longer than the cap: game time follows them",
                  {"--dt", "0.5", "--frames", "3"},
                  "0.5 dump Thing\n",
                  "1@0.5000",
                  "3@1.5000"},
        ClockCase{"--seconds with long frames", {"--dt", "0.5", "--seconds", "2"}, "1.5 dump Thing\n", "3@1.5000",
                  "4@2.0000"},
        ClockCase{"a time between two frames waits for the later one",
                  {"--dt", "0.1", "--frames", "4"},
                  "0.25 dump Thing\n0 dump Thing\n",
                  "0@0.0000 3@0.3000",
                  "4@0.4000"}),
    [](const auto& p) { return "Case" + std::to_string(p.index); });

TEST(ScriptParts, WaitForTheirSceneWhileEarlierPartsPlayOn) {
  TempDir dir("vont-parts");
  dir.write("content/scenes/a.json",
            R"({"name": "A", "objects": [{"name": "Loader", "components": [{"type": "SceneButton"}]}]})");
  dir.write("content/scenes/b.json", R"({"name": "B", "objects": [{"name": "Thing"}]})");
  dir.write("script.txt",
            "0.1 call Loader SceneButton.LoadScene scenes/b.json\n"
            "0.5 dump Thing\n"
            "on scene B\n"
            "0.2 dump Thing\n"
            "on scene A\n"  // never loads again: this part never begins
            "0 dump Thing\n"
            "0 quit\n");
  // The quit belongs to a part that does not begin, so the limit of 20 frames ends the run. That
  // is 1 s of game time, past both expected dumps.
  ASSERT_EQ(runVont({"--headless", "--content", (dir.path() / "content").string(), "--data-dir",
                     (dir.path() / "data").string(), "--trace", (dir.path() / "t.jsonl").string(), "--scene",
                     "scenes/a.json", "--script", (dir.path() / "script.txt").string(), "--dt", "0.05", "--frames",
                     "20"}),
            0);
  std::vector<long long> sceneFrames, dumpFrames;
  for (auto& e : readTrace(dir.path() / "t.jsonl")) {
    if (e["event"] == "scene") sceneFrames.push_back(e["frame"]);
    if (e["event"] == "dump") dumpFrames.push_back(e["frame"]);
  }
  // The call runs after frame 2; the scene is replaced at the end of frame 3.
  EXPECT_EQ(sceneFrames, (std::vector<long long>{0, 3}));
  // B's clock starts at frame 3 and 0.2 s is 4 frames of 0.05, hence 7; the first part's 0.5 s is
  // 10 frames from the start. A dump from the "on scene A" part would add a third entry.
  EXPECT_EQ(dumpFrames, (std::vector<long long>{3 + 4, 10})) << "B's part from frame 3, the first part on its own clock";
}

}  // namespace
