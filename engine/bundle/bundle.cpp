/*
 * Loads bundles in two phases and keeps the list of those loaded. readArchive does the slow file
 * work into a ReadResult without touching the globals here, so it can run on a worker;
 * BundleLoad::complete then mounts that result on the main thread. loadBundleAsync hands the first
 * phase to a thread and BundleSystem polls for its end each frame, while loadBundle runs both
 * phases in one call. Unloading reverses the mount and tells the listeners. The globals have no
 * lock and belong to the main thread.
 */
#include "engine/bundle/bundle.hpp"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <set>
#include <thread>

#include "engine/bundle/bundle_source.hpp"
#include "engine/bundle/zip_reader.hpp"
#include "engine/core/log.hpp"
#include "engine/core/worker_threads.hpp"
#include "engine/data/content.hpp"
#include "engine/data/scene_file.hpp"
#include "engine/data/scene_manager.hpp"

namespace engine {
namespace {

std::vector<std::shared_ptr<ContentBundle>> g_loaded;
// Ids only grow and the map is ordered by them, so listeners run in the order they were added.
std::map<int, ContentBundle::UnloadListener> g_listeners;
int g_nextListener = 1;
// Weak, so a load whose last holder lets go drops out of the list without being mounted.
std::vector<std::weak_ptr<BundleLoad>> g_pending;

struct ReadResult {
  bool ok = false;
  std::string error;
  BundleManifest manifest;
  std::map<std::string, std::string, std::less<>> files;
};

// Reads and checks the whole archive (any thread), reporting to `job` when given.
BundleLimits g_limits;

// Runs the cheap checks first: names and sizes from the archive's directory, then the manifest and
// the files it names, then the contents. On failure `files` may be partly filled, so callers must
// test `ok` before using the result.
ReadResult readArchive(const std::filesystem::path& file, const BundleLimits& limits, BackgroundJob* job,
                       const std::atomic<bool>& cancel) {
  ReadResult r;
  auto fail = [&](std::string why) {
    r.error = std::move(why);
    return std::move(r);
  };
  std::string why;
  auto zip = ZipReader::open(file, why);
  if (!zip) return fail("not a bundle (" + why + ")");

  std::set<std::string> names;
  size_t manifestIndex = SIZE_MAX;
  uint64_t total = 0;
  const auto& entries = zip->entries();
  if (entries.size() > limits.maxEntries)
    return fail("it has " + std::to_string(entries.size()) + " entries, more than the " +
                std::to_string(limits.maxEntries) + " allowed");
  for (size_t i = 0; i < entries.size(); ++i) {
    std::string name = entries[i].name;
    bool folder = !name.empty() && name.back() == '/';
    // A folder such as 'maps/' is checked as 'maps', then skipped: it counts toward the entry
    // limit but not toward the sizes.
    std::string path = folder ? name.substr(0, name.size() - 1) : name;
    if (!isSafeContentPath(path)) return fail("the entry name '" + name + "' is not a safe content path");
    if (folder) continue;
    // The set also serves below to check that each file the manifest names is present.
    if (!names.insert(name).second) return fail("the entry '" + name + "' is there twice");
    // Sizes come from the archive's directory, so all of this is known before
    // a byte is inflated.
    const ZipReader::Entry& e = entries[i];
    bool isManifest = name == BundleManifest::kEntry;
    uint64_t cap = isManifest ? limits.maxManifestBytes : limits.maxEntryBytes;
    if (e.size > cap)
      return fail("the entry '" + name + "' expands to " + std::to_string(e.size) + " bytes, more than the " +
                  std::to_string(cap) + " allowed");
    // The max avoids dividing by zero when the stored size is 0. The ratio is a whole number: with
    // the default limits, 2,000,000 bytes from 10,000 give 200 and pass, while from 9,900 they
    // give 202 and are refused.
    if (e.size > limits.ratioFloorBytes && e.size / std::max<uint64_t>(e.compressedSize, 1) > limits.maxRatio)
      return fail("the entry '" + name + "' expands more than " + std::to_string(limits.maxRatio) +
                  " times (" + std::to_string(e.compressedSize) + " to " + std::to_string(e.size) + " bytes)");
    // Each size is capped by now, so with the default limits the sum stays within 2^42 and cannot
    // wrap.
    total += e.size;
    if (isManifest) manifestIndex = i;
  }
  if (total > limits.maxTotalBytes)
    return fail("its files expand to " + std::to_string(total) + " bytes together, more than the " +
                std::to_string(limits.maxTotalBytes) + " allowed");
  if (manifestIndex == SIZE_MAX) return fail(std::string("no ") + BundleManifest::kEntry);

  auto manifestText = zip->read(manifestIndex, why);
  if (!manifestText) return fail(why);
  if (!parseManifest(*manifestText, r.manifest, why)) return fail(std::string(BundleManifest::kEntry) + ": " + why);
  for (const std::string& f : r.manifest.files())
    if (!names.count(f)) return fail("the manifest names '" + f + "', which the bundle does not hold");

  // `total` includes the manifest, so progress has to start with its bytes counted.
  uint64_t done = manifestText->size();
  for (size_t i = 0; i < entries.size(); ++i) {
    // The manifest is not kept among the files, so it cannot be read through the mounted source.
    if (i == manifestIndex || entries[i].name.back() == '/') continue;
    if (cancel) return fail("cancelled");
    auto data = zip->read(i, why);
    if (!data) return fail(why);
    done += data->size();
    r.files.emplace(entries[i].name, std::move(*data));
    if (total > 0 && job) job->report(static_cast<double>(done) / static_cast<double>(total));
  }
  r.ok = true;
  return r;
}
}  // namespace

// Held by both the operation and the worker's callbacks, so the worker can finish after the
// operation is gone. `result` has no lock: read it only once the job has ended.
struct BundleLoad::Shared {
  std::shared_ptr<BackgroundJob> job = BackgroundJob::begin();
  std::atomic<bool> cancel{false};
  ReadResult result;  // written by the worker before the job ends
};

namespace {
// The threads reading archives; what still runs at exit is cancelled (between
// entries) and joined.
WorkerThreads& loaderThreads() {
  struct ExitGuard {
    ~ExitGuard() { loaderThreads().stopAll(); }
  };
  static WorkerThreads* threads = new WorkerThreads;  // outlives every static a reader may touch
  static ExitGuard guard;
  return *threads;
}
}  // namespace

void stopBundleLoads() { loaderThreads().stopAll(); }

const BundleLimits& bundleLimits() { return g_limits; }
void setBundleLimits(const BundleLimits& limits) { g_limits = limits; }

// ---- ContentBundle

ContentBundle::ContentBundle(BundleManifest manifest, std::filesystem::path file, std::shared_ptr<BundleSource> source)
    : manifest_(std::move(manifest)), file_(std::move(file)), source_(std::move(source)) {}

std::vector<std::string> ContentBundle::scenePaths() const {
  std::vector<std::string> out;
  for (auto& s : manifest_.scenes) out.push_back(s.file);
  return out;
}

std::vector<std::string> ContentBundle::sceneNames() const {
  std::vector<std::string> out;
  for (auto& s : manifest_.scenes) out.push_back(s.name);
  return out;
}

// The name check comes before any change, so a refused bundle leaves the content and scenes as
// they were. Without a current world the files are mounted but no scenes are registered.
bool ContentBundle::mount(std::string& error) {
  for (auto& other : g_loaded)
    if (other->name() == name()) {
      error = "a bundle named '" + name() + "' is loaded already (from '" + other->file().string() + "')";
      return false;
    }
  Content::get().mount(source_);
  SceneFiles::shared().clearTemplates();  // its templates may stand in front of others now
  if (World* world = World::currentOrNull()) {
    auto& scenes = SceneManager::of(*world);
    for (auto& s : manifest_.scenes) scenes.addScene({s.name, s.file, origin()});
  }
  loaded_ = true;
  return true;
}

void ContentBundle::unload() {
  if (!loaded_) return;
  // Cleared first, so a listener that calls unload() again returns at once.
  loaded_ = false;
  Content::get().unmount(*source_);
  if (World* world = World::currentOrNull())
    if (auto* scenes = world->findSystem<SceneManager>()) scenes->removeScenesFrom(origin());
  SceneFiles::shared().clearTemplates();
  auto listeners = g_listeners;  // a listener may remove itself
  // The files and scenes are gone by now, but the bundle is still in g_loaded, so loadedBundles()
  // still lists it during these calls.
  for (auto& [id, listener] : listeners) listener(*this);
  std::erase_if(g_loaded, [&](auto& b) { return b.get() == this; });
  log::info("bundle '" + name() + "' unloaded");
}

std::vector<std::shared_ptr<ContentBundle>> ContentBundle::loadedBundles() { return g_loaded; }

void ContentBundle::unloadAll() {
  // Each unload erases from g_loaded, so the loop needs a copy, which also keeps the bundles alive
  // meanwhile.
  auto all = g_loaded;
  for (auto& b : all) b->unload();
}

int ContentBundle::addUnloadListener(UnloadListener listener) {
  g_listeners[g_nextListener] = std::move(listener);
  return g_nextListener++;
}

void ContentBundle::removeUnloadListener(int id) { g_listeners.erase(id); }

// ---- loading

void BundleLoad::complete() {
  // Must run once per load, as the files and manifest are moved out of the result; poll and wait
  // guard this with `done`.
  ReadResult& r = shared_->result;
  if (r.ok) {
    auto source = std::make_shared<BundleSource>("bundle " + file_.string(), std::move(r.files));
    auto b = std::make_shared<ContentBundle>(std::move(r.manifest), file_, std::move(source));
    // Mounting comes before the push, since mount compares names with g_loaded and would otherwise
    // find the bundle itself.
    if (b->mount(error)) {
      g_loaded.push_back(b);
      bundle = b;
      log::info("bundle '" + b->name() + "' loaded from '" + file_.string() + "'");
    }
  } else {
    error = r.error;
  }
  if (!bundle) log::error("bundle '" + file_.string() + "' was not loaded: " + error);
  progress = 1;
  done = true;
}

bool BundleLoad::poll() {
  if (done) return true;
  // Short of 1 until the bundle is mounted.
  progress = 0.99f * static_cast<float>(shared_->job->fraction());
  if (!shared_->job->ended()) return false;
  complete();
  return true;
}

// Mounts within this call instead of at the next frame start; a later poll sees `done` and the
// pending entry is dropped.
void BundleLoad::wait() {
  if (done) return;
  shared_->job->waitForEnd();
  complete();
}

std::shared_ptr<BundleLoad> loadBundleAsync(std::filesystem::path file) {
  auto op = std::make_shared<BundleLoad>();
  op->file_ = std::move(file);
  op->shared_ = std::make_shared<BundleLoad::Shared>();
  // Without a world nothing here polls the load, so the caller has to use poll() or wait().
  if (World* world = World::currentOrNull()) world->system<BundleSystem>();
  g_pending.push_back(op);
  // The first callback only raises the cancel flag; the second does the work. File and limits are
  // copied in, so a later setBundleLimits does not affect a running read.
  loaderThreads().launch([shared = op->shared_] { shared->cancel = true; },
                         [shared = op->shared_, file = op->file_, limits = g_limits] {
                           shared->result = readArchive(file, limits, shared->job.get(), shared->cancel);
                           // Ending the job hands `result` to the main thread, so this must follow
                           // the assignment.
                           shared->job->end();
                         });
  return op;
}

// Uses a local operation that is not put in g_pending, and reports no progress.
std::shared_ptr<ContentBundle> loadBundle(const std::filesystem::path& file, std::string* error) {
  BundleLoad op;
  op.file_ = file;
  op.shared_ = std::make_shared<BundleLoad::Shared>();
  op.shared_->result = readArchive(file, g_limits, nullptr, op.shared_->cancel);
  op.shared_->job->end();
  op.shared_->job->waitForEnd();
  op.complete();
  if (error) *error = op.error;
  return op.bundle;
}

void BundleSystem::input(World&) {
  // The list is taken out before polling, so a load started meanwhile is added to the emptied
  // global and not to the vector being walked. Finished and expired loads are not put back.
  auto pending = std::move(g_pending);
  g_pending.clear();
  for (auto& weak : pending)
    if (auto op = weak.lock(); op && !op->poll()) g_pending.push_back(weak);
}

}  // namespace engine
