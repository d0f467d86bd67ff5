#pragma once
// Content bundles: zip archives with a manifest (manifest.hpp) that add scenes,
// templates and assets to a run.
//
// Loading reads and checks the whole archive on a worker thread (every entry
// name a safe content path, no entry twice, the manifest sound and every file it
// names present, every checksum right); then, on the main thread at the start of
// a frame, the bundle's files are mounted in front of the other content and its
// scenes become loadable by name in the current world's SceneManager. A bundle
// that fails any check is not loaded: the operation ends with `bundle` null and
// `error` set, and the error is logged. Two bundles of the same name cannot be
// loaded at once.
//
// Unloading removes the bundle's files and scenes and forgets what was loaded
// from it: cached templates, and whatever the unload listeners drop (asset
// caches). Scene objects already built stay as they are.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/bundle/manifest.hpp"
#include "engine/core/async.hpp"
#include "engine/core/world.hpp"

namespace engine {

class BundleSource;

// What a bundle may hold, checked from the archive's directory before any
// entry is inflated (a bundle stays in memory while it is loaded). The ratio
// is each entry's expanded size over its stored size; entries up to
// ratioFloorBytes may compress any amount.
struct BundleLimits {
  uint64_t maxEntries = 65536;
  uint64_t maxEntryBytes = uint64_t{64} << 20;
  uint64_t maxManifestBytes = uint64_t{1} << 20;
  uint64_t maxTotalBytes = uint64_t{256} << 20;
  uint64_t maxRatio = 200;
  uint64_t ratioFloorBytes = uint64_t{1} << 20;
};
// Main thread; a load takes the limits in force when it starts.
const BundleLimits& bundleLimits();
void setBundleLimits(const BundleLimits& limits);

class ContentBundle {
 public:
  ContentBundle(BundleManifest manifest, std::filesystem::path file, std::shared_ptr<BundleSource> source);

  const std::string& name() const { return manifest_.name; }
  const std::string& version() const { return manifest_.version; }
  const BundleManifest& manifest() const { return manifest_; }
  const std::filesystem::path& file() const { return file_; }
  // The content paths of its scene files, in manifest order.
  std::vector<std::string> scenePaths() const;
  std::vector<std::string> sceneNames() const;
  bool loaded() const { return loaded_; }
  // What the SceneManager records as the origin of its scenes.
  std::string origin() const { return "bundle:" + manifest_.name; }

  // Does nothing when already unloaded.
  void unload();

  // Bundles currently loaded, oldest first.
  static std::vector<std::shared_ptr<ContentBundle>> loadedBundles();
  static void unloadAll();
  // Called with each bundle as it is unloaded (main thread).
  using UnloadListener = std::function<void(const ContentBundle&)>;
  static int addUnloadListener(UnloadListener listener);
  static void removeUnloadListener(int id);

 private:
  friend class BundleLoad;
  bool mount(std::string& error);

  BundleManifest manifest_;
  std::filesystem::path file_;
  std::shared_ptr<BundleSource> source_;
  bool loaded_ = false;
};

// A running bundle load; co_await it, or poll progress and done.
class BundleLoad : public AsyncOperation {
 public:
  std::shared_ptr<ContentBundle> bundle;  // once done; null when it failed
  std::string error;
  const std::filesystem::path& file() const { return file_; }

  // Main thread; true once done.
  bool poll();
  // Blocks until done.
  void wait();

 private:
  friend std::shared_ptr<BundleLoad> loadBundleAsync(std::filesystem::path file);
  friend std::shared_ptr<ContentBundle> loadBundle(const std::filesystem::path& file, std::string* error);
  struct Shared;
  std::filesystem::path file_;
  std::shared_ptr<Shared> shared_;
  void complete();
};

std::shared_ptr<BundleLoad> loadBundleAsync(std::filesystem::path file);
// Main thread, before the process ends: cancels the archive reads still
// running and waits for their threads (their loads end failed, "cancelled").
void stopBundleLoads();
// Loads on the calling thread (the main thread) and returns the bundle, or null
// with the reason in `error` (and the log).
std::shared_ptr<ContentBundle> loadBundle(const std::filesystem::path& file, std::string* error = nullptr);

// Finishes bundle loads at the start of each frame; the first load adds it to
// the current world.
class BundleSystem : public System {
 public:
  static constexpr SystemOrder order = SystemOrder::kBundles;
  explicit BundleSystem(World&) {}
  void input(World&) override;
};

}  // namespace engine
