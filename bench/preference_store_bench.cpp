// Flushing a full preference store to a real file, against the bare cost of writing
// the same bytes durably (write, fsync, rename, fsync of the folder) in the same run.
// The store's own work is serialising the values; the rest is the disk.

#include <fcntl.h>
#include <unistd.h>

#include <bit>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <random>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/services/preference_store.hpp"

namespace {

namespace fs = std::filesystem;

constexpr int kKeys = 1000;

fs::path freshFolder(const char* what) {
  std::random_device rd;
  fs::path dir = fs::temp_directory_path() / (std::string("vont-bench-") + what + "-" + std::to_string(::getpid()) +
                                              "-" + std::to_string(rd()));
  fs::create_directories(dir);
  return dir;
}

// 1,000 keys in the proportions the games use: mostly integers (levels, flags,
// coins), a quarter floats (star values below 1, a few infinities, other floats),
// the rest texts (bundle sizes under URL keys).
void fill(engine::PreferenceStore& store) {
  std::mt19937 rng(1234);
  for (int i = 0; i < kKeys; ++i) {
    switch (i % 8) {
      case 0:
      case 1:
      case 2:
      case 3:
      case 4:
        store.setInt("Int_" + std::to_string(i), static_cast<int>(rng()));
        break;
      case 5:
        store.setFloat("LevelStarReward" + std::to_string(i),
                       i % 40 == 5 ? std::numeric_limits<float>::infinity()
                                   : std::bit_cast<float>(static_cast<std::uint32_t>(rng()) & 0x3f7fffffu));
        break;
      case 6:
        store.setFloat("Float_" + std::to_string(i), static_cast<float>(rng()) / 7.0f);
        break;
      default:
        store.setText("https://cdn.example.org/bundles/" + std::to_string(i) + ".zip",
                      std::to_string(rng() % 100000000u));
        break;
    }
  }
}

void BM_PreferenceStoreFlush1000Keys(benchmark::State& state) {
  fs::path dir = freshFolder("prefs");
  {
    engine::PreferenceStore store(dir / "prefs.json");
    fill(store);
    int n = 0;
    for (auto _ : state) {
      store.setInt("Int_0", ++n);  // one changed value, as at a game's flush point
      if (!store.flush()) state.SkipWithError("flush failed");
    }
    state.counters["keys"] = static_cast<double>(store.size());
    state.counters["bytes"] = static_cast<double>(fs::file_size(store.file()));
  }
  fs::remove_all(dir);
}
BENCHMARK(BM_PreferenceStoreFlush1000Keys)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The floor: the same file's bytes written as durably, with nothing to serialise.
void BM_DurableWriteOfTheSameBytes(benchmark::State& state) {
  fs::path dir = freshFolder("baseline");
  fs::path file = dir / "prefs.json";
  std::string bytes;
  {
    engine::PreferenceStore store(file);
    fill(store);
    store.flush();
    std::ifstream in(file, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  fs::path temp = file;
  temp += ".tmp";
  for (auto _ : state) {
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    bool ok = fd >= 0 && ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) &&
              ::fsync(fd) == 0;
    if (fd >= 0) ::close(fd);
    ok = ok && ::rename(temp.c_str(), file.c_str()) == 0;
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
      ::fsync(dfd);
      ::close(dfd);
    }
    if (!ok) state.SkipWithError("write failed");
  }
  state.counters["bytes"] = static_cast<double>(bytes.size());
  fs::remove_all(dir);
}
BENCHMARK(BM_DurableWriteOfTheSameBytes)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
