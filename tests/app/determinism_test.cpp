// Headless runs give the same trace, byte for byte, whatever the machine's
// speed and load: the whole launch flow with its downloads from a real
// loopback content server, and level 1 of Vont played to its win, each run once
// on an idle machine and once squeezed onto one processor that busy threads
// compete for.

#include <gtest/gtest.h>
#include <sched.h>

#include <atomic>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/loopback_server.hpp"
#include "tests/support/run_vont.hpp"
#include "tests/support/temp_dir.hpp"

namespace {
namespace fs = std::filesystem;
using testing_support::readText;
using testing_support::readTrace;
using testing_support::runVont;

// Threads that keep every processor busy while they live.
class BusyProcessors {
 public:
  BusyProcessors() {
    unsigned n = std::max(2u, std::thread::hardware_concurrency());
    for (unsigned i = 0; i < n; ++i)
      threads_.emplace_back([this] {
        volatile unsigned long spin = 0;
        while (!stop_) spin = spin + 1;
      });
  }
  ~BusyProcessors() {
    stop_ = true;
    for (auto& t : threads_) t.join();
  }

 private:
  std::atomic<bool> stop_{false};
  std::vector<std::thread> threads_;
};

// The calling thread, and the threads it starts meanwhile, on processor 0 only.
class OnOneProcessor {
 public:
  OnOneProcessor() {
    sched_getaffinity(0, sizeof before_, &before_);
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(0, &one);
    sched_setaffinity(0, sizeof one, &one);
  }
  ~OnOneProcessor() { sched_setaffinity(0, sizeof before_, &before_); }

 private:
  cpu_set_t before_;
};

// Consent, the loader with the main bundle's download, the hub, the Vont
// bundle's download, the splash and menu, level 1 started and driven.
constexpr const char* kLaunchFlow =
    "0.2 tap Canvas/Consent/Dialog/YesButton\n"
    "on scene MainMenu\n"
    "0.5 tap Canvas/VontCard/DownloadButton\n"
    "on face path=Canvas/VontCard/DownloadButton\n"  // downloaded: the card offers to play
    "0.2 tap Canvas/VontCard/DownloadButton\n"
    "on scene Vont_MainMenu\n"
    "0.5 tap Canvas/MainScreen/PlayButton\n"
    "1 tap Canvas/ModeSelection/MissionsCard\n"
    "1.5 tap Canvas/LevelSelection/Grid/Level01\n"
    "on scene Vont_GamePlay\n"
    "2 tap Canvas/StoryBox/Box/Close\n"  // the first tap on a box still typing shows all of it
    "2.2 tap Canvas/StoryBox/Box/Close\n"
    "3 tap Canvas/InstructionBox/Box/Close\n"
    "3.2 tap Canvas/InstructionBox/Box/Close\n"
    "3.5 axis Vertical 1\n"
    "4.5 axis Horizontal 0.4\n"
    "6 axis Horizontal 0\n"
    "8 axis Vertical 0\n"
    "9 dump Levels/Level01/Vehicles/PoliceCar\n"
    "9.5 quit\n";

// Level 1 driven to its win: north to the checkpoint, parked, north again to
// the gate, parked. The times follow the police car's handling: a change to it
// may need them set again (the trace's dumps show where the car stopped).
constexpr const char* kLevelOne =
    "1 tap Canvas/StoryBox/Box/Close\n"
    "1.2 tap Canvas/StoryBox/Box/Close\n"
    "1.5 tap Canvas/InstructionBox/Box/Close\n"
    "1.7 tap Canvas/InstructionBox/Box/Close\n"
    "2 axis Vertical 1\n"
    "7 axis Vertical 0\n"
    "7 press Handbrake\n"
    "12.5 release Handbrake\n"
    "12.5 axis Vertical 1\n"
    "17.9 axis Vertical 0\n"
    "17.9 press Handbrake\n"
    "28 dump Levels/Level01/Vehicles/PoliceCar\n"
    "28 quit\n";

// The first line where two traces part, from each.
std::string firstDifference(const std::string& a, const std::string& b) {
  std::istringstream ia(a), ib(b);
  std::string la, lb;
  while (true) {
    bool moreA = static_cast<bool>(std::getline(ia, la)), moreB = static_cast<bool>(std::getline(ib, lb));
    if (!moreA && !moreB) return "";
    if (!moreA || !moreB || la != lb) return "  " + (moreA ? la : "(end)") + "\n  " + (moreB ? lb : "(end)");
  }
}

// The trace of `run`, once idle and once loaded; both must be the same.
template <class Run>
std::string idleAndLoaded(Run run) {
  const std::string idle = run();
  std::string loaded;
  {
    BusyProcessors busy;
    OnOneProcessor pinned;
    loaded = run();
  }
  EXPECT_TRUE(idle == loaded) << "the traces differ first at\n" << firstDifference(idle, loaded);
  return idle;
}

class Determinism : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server.started());
    for (const char* name : {"main", "vont"}) {
      fs::path bundle = fs::path(VONT_BINARY_DIR) / "bundles" / (std::string(name) + ".bundle");
      server.files().write(std::string(name) + ".bundle", readText(bundle));
    }
    dir.write("flow.txt", kLaunchFlow);
    dir.write("level1.txt", kLevelOne);
  }

  // One run from a fresh data folder (always the same path, so that the paths
  // the trace names do not differ); the trace's text.
  std::string run(const std::string& script, std::vector<std::string> extra = {}) {
    fs::remove_all(dir.path() / "data");
    fs::path trace = dir.path() / "trace.jsonl";
    std::string root = server.url("");
    root.pop_back();
    std::vector<std::string> args = {"--headless", "--dt", "0.02", "--content", VONT_SOURCE_DIR "/content",
                                     "--data-dir", (dir.path() / "data").string(), "--content-root", root,
                                     "--network", "lan", "--seed", "7", "--seconds", "120", "--script",
                                     (dir.path() / script).string(), "--trace", trace.string()};
    args.insert(args.end(), extra.begin(), extra.end());
    EXPECT_EQ(runVont(args), 0);
    return readText(trace);
  }

  testing_support::LoopbackServer server;
  testing_support::TempDir dir{"vont-determinism"};
};

TEST_F(Determinism, TheLaunchFlowTracesTheSameIdleAndUnderLoad) {
  idleAndLoaded([&] { return run("flow.txt"); });

  // The run went the whole way.
  std::vector<std::string> scenes, downloads;
  nlohmann::json car;
  int errors = 0, loadingLogs = 0, tips = 0, faces = 0, panels = 0;
  for (auto& e : readTrace(dir.path() / "trace.jsonl")) {
    loadingLogs += e["event"] == "log" && e["text"] == "Loading Scene";
    tips += e["event"] == "text" && e["path"] == "Canvas/Loader/Tip";
    faces += e["event"] == "face" && e["path"] == "Canvas/VontCard/DownloadButton";
    panels += e["event"] == "panel" && e["path"] == "Canvas/StoryBox";
    if (e["event"] == "scene") scenes.push_back(e["name"]);
    if (e["event"] == "download" && e["state"] == "done" && !e.contains("method"))
      downloads.push_back(fs::path(e["url"].get<std::string>()).filename().string());
    if (e["event"] == "dump") car = e;
    errors += e["event"] == "error";
  }
  EXPECT_EQ(scenes, (std::vector<std::string>{"Consent", "Loading", "MainMenu", "Vont_Splash", "Vont_MainMenu",
                                               "Vont_GamePlay"}));
  EXPECT_EQ(downloads, (std::vector<std::string>{"main.bundle", "vont.bundle"}));
  EXPECT_EQ(errors, 0);
  EXPECT_EQ(loadingLogs, 1) << "logged every frame of the download, traced once";
  EXPECT_EQ(tips, 4) << "the loader's instruction lines";
  EXPECT_EQ(faces, 1) << "the Vont card's button turns from download to available";
  EXPECT_EQ(panels, 2) << "the level's story box shows, then closes";
  ASSERT_TRUE(car.is_object()) << "the level ran to the dump";
}

TEST_F(Determinism, LevelOnePlayedThroughTheRunnerIsWonTheSameWayIdleAndUnderLoad) {
  idleAndLoaded([&] { return run("level1.txt", {"--scene", "Vont_GamePlay", "--pref-int", "OpenSelectedLevel=0"}); });

  std::vector<std::pair<int, int>> objectives;
  std::vector<std::string> analytics;
  nlohmann::json car;
  for (auto& e : readTrace(dir.path() / "trace.jsonl")) {
    if (e["event"] == "objective") objectives.emplace_back(e["level"], e["index"]);
    if (e["event"] == "analytics") analytics.push_back(e["text"]);
    if (e["event"] == "dump") car = e;
  }
  EXPECT_EQ(objectives, (std::vector<std::pair<int, int>>{{1, 1}, {1, 2}})) << "checkpoint, then gate";
  EXPECT_EQ(analytics, (std::vector<std::string>{"Vont_Level 1 Started", "Vont_Level 1 Win"}));
  ASSERT_TRUE(car.is_object());
  EXPECT_NEAR(car["position"][2].get<double>(), 128, 1) << "parked on the gate";
}

}  // namespace
