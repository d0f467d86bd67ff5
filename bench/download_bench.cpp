// Content delivery: a 50 MB bundle downloaded from the loopback content server
// into a file, against the curl command line fetching the same file in the same
// run, with a 60 Hz frame loop running on the main thread during the engine's
// download (its longest frame is reported); and loading a bundle of 200 scenes
// and templates asynchronously, with the longest frame during the load.

#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <thread>

#include "engine/bundle/bundle.hpp"
#include "engine/bundle/zip_writer.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/net/file_download.hpp"
#include "tools/content-server/server.hpp"

// POSIX leaves it to the program to declare this; posix_spawnp needs it to hand curl the
// environment.
extern char** environ;

namespace {
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
constexpr size_t kBundleBytes = 50u * 1000u * 1000u;

// The test file and the server that offers it, alive together: the file is complete before the
// server starts, and the server stops before the directory goes.
struct Served {
  fs::path dir;
  std::unique_ptr<content_server::Server> server;
  Served() {
    // The process id keeps two runs at the same time out of each other's files.
    dir = fs::temp_directory_path() / ("vont-bench-dl-" + std::to_string(::getpid()));
    fs::create_directories(dir / "out");
    std::string bytes(kBundleBytes, '\0');
    // A fixed seed gives the same bytes in every run, and random bytes leave nothing for
    // compression to gain.
    std::mt19937 random(7);
    for (auto& c : bytes) c = static_cast<char>(random());
    // The temporary stream closes at the end of this statement, so the file is fully written
    // before it is served.
    std::ofstream(dir / "big.bundle", std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    content_server::Options options;
    options.root = dir;
    server = std::make_unique<content_server::Server>(options);
    server->start();
  }
  ~Served() {
    server->stop();
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  std::string url() const { return server->baseUrl() + "big.bundle"; }
};

Served& served() {
  // Built at the first call and shared by both download benchmarks, so the 50 MB are generated
  // once, ahead of the timed loop, and removed at exit.
  static Served s;
  return s;
}

void BM_DownloadLoopback50MB(benchmark::State& state) {
  Served& s = served();
  engine::World world;
  double longestFrame = 0;
  for (auto _ : state) {
    engine::net::DownloadOptions options;
    // The benchmark's argument, reported as "synced", lets the two runs show what syncing to disk
    // adds.
    options.syncToDisk = state.range(0) != 0;
    auto d = engine::net::FileDownload::start(s.url(), s.dir / "out" / "big", {}, options);
    auto next = Clock::now();
    // done is looked at once a frame, so the time is rounded up to a frame: a download finished
    // after 20 ms is noticed at about 33 ms.
    while (!d->done) {
      auto start = Clock::now();
      world.frame(1.0f / 60.0f);
      // Only the work of the frame counts, not the sleep after it, and the maximum runs over all
      // iterations.
      longestFrame = std::max(longestFrame, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
      // The deadline moves on by a fixed step instead of from the current time, so one late frame
      // does not delay those after it.
      next += std::chrono::microseconds(16667);
      std::this_thread::sleep_until(next);
    }
    if (!d->result().ok) state.SkipWithError(d->result().error.c_str());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kBundleBytes));
  state.counters["longest_frame_ms"] = longestFrame;
}

void BM_CurlCommandLine50MB(benchmark::State& state) {
  Served& s = served();
  std::string url = s.url(), out = (s.dir / "out" / "big-curl").string();
  for (auto _ : state) {
    // argv takes pointers to writable characters, hence named strings instead of literals; they
    // have to live until the spawn call. The time measured includes starting the curl process.
    std::string a0 = "curl", a1 = "-sS", a2 = "-o";
    char* argv[] = {a0.data(), a1.data(), a2.data(), out.data(), url.data(), nullptr};
    pid_t pid;
    if (::posix_spawnp(&pid, "curl", nullptr, nullptr, argv, environ) != 0) {
      state.SkipWithError("curl is not installed");
      break;
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // The exit code means something only if the process exited by itself, so WIFEXITED is tested
    // first.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) state.SkipWithError("curl failed");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kBundleBytes));
}

// 100 scenes of 20 objects and 100 templates, each scene using two templates.
fs::path bundleOf200() {
  // The lambda runs once, on the first call; later calls return the path of the bundle already
  // written.
  static fs::path file = [] {
    fs::path f = fs::temp_directory_path() / ("vont-bench-200-" + std::to_string(::getpid()) + ".bundle");
    engine::ZipWriter zip(f);
    nlohmann::json manifest = {{"format", 1}, {"name", "bench200"}, {"version", "1"},
                               {"scenes", nlohmann::json::array()}, {"templates", nlohmann::json::array()}};
    for (int i = 0; i < 100; ++i) {
      std::string t = "templates/t" + std::to_string(i) + ".json";
      zip.add(t, nlohmann::json{{"name", "T" + std::to_string(i)}, {"children", {{{"name", "Part"}}}}}.dump());
      manifest["templates"].push_back(t);
      nlohmann::json objects = nlohmann::json::array();
      for (int k = 0; k < 20; ++k)
        objects.push_back({{"name", "O" + std::to_string(k)}, {"position", {k, 0, i}}});
      objects.push_back({{"template", t}});
      // Each scene takes its own template and the next one, wrapping at the end: scene 99 uses t99
      // and t0. Every template is thus shared by two scenes.
      objects.push_back({{"template", "templates/t" + std::to_string((i + 1) % 100) + ".json"}});
      std::string sf = "scenes/s" + std::to_string(i) + ".json";
      zip.add(sf, nlohmann::json{{"name", "S" + std::to_string(i)}, {"objects", objects}}.dump());
      manifest["scenes"].push_back({{"name", "S" + std::to_string(i)}, {"file", sf}});
    }
    // Written last because the loop above collects the names of the entries; close then completes
    // the archive before its path is handed out.
    zip.add("manifest.json", manifest.dump());
    zip.close();
    return f;
  }();
  return file;
}

void BM_LoadBundle200Async(benchmark::State& state) {
  // Fetched before the loop, so building the bundle is not timed.
  fs::path file = bundleOf200();
  engine::log::Capture quiet;  // a line per load and unload
  engine::World world;
  double longestFrame = 0;
  for (auto _ : state) {
    auto load = engine::loadBundleAsync(file);
    while (!load->done) {
      auto start = Clock::now();
      world.frame(1.0f / 60.0f);
      longestFrame = std::max(longestFrame, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
      // A short pause instead of 60 Hz pacing, so the end of the load is noticed soon and the time
      // is not rounded up to a whole frame.
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    if (!load->bundle) state.SkipWithError(load->error.c_str());
    state.PauseTiming();
    // Unloading, outside the timing, makes the next iteration load from scratch; after a failed
    // load there is nothing to unload.
    if (load->bundle) load->bundle->unload();
    state.ResumeTiming();
  }
  state.counters["longest_frame_ms"] = longestFrame;
}

}  // namespace

// Real time is needed here and for curl: the main thread mostly sleeps or waits, so its CPU time
// would leave out most of the transfer.
BENCHMARK(BM_DownloadLoopback50MB)->ArgName("synced")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_CurlCommandLine50MB)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_LoadBundle200Async)->Unit(benchmark::kMillisecond)->UseRealTime();
