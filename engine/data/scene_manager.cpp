/*
 * Keeps the catalogue of scenes and carries one requested load at a time to the point where it
 * replaces the world's objects. Requests resolve a name or path to an entry and store it in
 * pending_; endFrame() moves that forward, so apart from loadNow() nothing changes in the middle
 * of a frame. An asynchronous load passes through a worker thread, then the preparers, then an
 * optional hold, and all routes end in replace(). A new request waits for a running worker and
 * then takes its place in pending_.
 */
#include "engine/data/scene_manager.hpp"

#include <algorithm>
#include <thread>

#include "engine/core/log.hpp"
#include "engine/core/trace.hpp"
#include "engine/data/scene_loader_hooks.hpp"

namespace engine {

// A scene file read, parsed and made into detached object trees on a worker
// thread, so that a big scene costs the frames nothing until it is prepared.
struct ParseJob {
  // Shared by the pending load and the worker's lambda, so the detached thread's target stays
  // alive whichever lets go first.
  std::shared_ptr<BackgroundJob> job = BackgroundJob::begin();
  LoadedScene built;  // written by the worker before the job ends
};

namespace {
// A function-local static, so a hook added from another file's static initialiser finds the vector
// already constructed.
std::vector<SceneLoaderHook>& loaderHooks() {
  static std::vector<SceneLoaderHook> hooks;
  return hooks;
}

bool endsWith(std::string_view s, std::string_view suffix) {
  return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}
}  // namespace

SceneManager::~SceneManager() { finishParse(); }

void addSceneLoaderHook(SceneLoaderHook hook) { loaderHooks().push_back(hook); }

// Blocks until the worker has ended, without cancelling it, and leaves pending_ alone: the caller
// overwrites it or is being destroyed.
void SceneManager::finishParse() {
  // The worker reads the shared scene files: it is not left running on its own.
  if (pending_ && pending_->parse) pending_->parse->job->waitForEnd();
}

bool SceneManager::readBuildList(std::string_view file) {
  ParsedFile parsed = SceneFiles::shared().parse(file);
  auto fail = [&](const std::string& path, const std::string& expected) {
    log::error(LoadError{std::string(file), path, expected}.text());
    return false;
  };
  // Only the first parse error is logged here, unlike replace(), which logs them all.
  if (!parsed.errors.empty()) return fail(parsed.errors[0].path, parsed.errors[0].expected);
  const json& doc = parsed.doc;
  if (!doc.is_object() || !doc.contains("scenes") || !doc["scenes"].is_array())
    return fail("/scenes", "an array of {\"name\", \"file\"}");
  // Entries gather in a local list, so a bad one, say the third, reported as /scenes/2, leaves the
  // previous build list in force.
  std::vector<SceneEntry> list;
  for (size_t i = 0; i < doc["scenes"].size(); ++i) {
    const json& e = doc["scenes"][i];
    if (!e.is_object() || !e.contains("name") || !e["name"].is_string() || !e.contains("file") || !e["file"].is_string())
      return fail("/scenes/" + std::to_string(i), "{\"name\": text, \"file\": text}");
    list.push_back({e["name"].get<std::string>(), e["file"].get<std::string>(), ""});
  }
  buildList_ = std::move(list);
  return true;
}

// A later scene takes the place of an added one with the same name; removing the later one does
// not bring the earlier back.
void SceneManager::addScene(SceneEntry entry) {
  std::erase_if(added_, [&](const SceneEntry& e) { return e.name == entry.name; });
  added_.push_back(std::move(entry));
}

void SceneManager::removeScenesFrom(std::string_view origin) {
  std::erase_if(added_, [&](const SceneEntry& e) { return e.origin == origin; });
}

// The pointer leads into one of the two vectors, so it holds only until the catalogue changes;
// resolve() hands out a copy for that reason.
const SceneEntry* SceneManager::find(std::string_view name) const {
  // Bundle scenes shadow build-list scenes of the same name.
  for (auto it = added_.rbegin(); it != added_.rend(); ++it)
    if (it->name == name) return &*it;
  for (auto& e : buildList_)
    if (e.name == name) return &e;
  return nullptr;
}

int SceneManager::buildIndexOf(std::string_view name) const {
  for (size_t i = 0; i < buildList_.size(); ++i)
    if (buildList_[i].name == name) return static_cast<int>(i);
  return -1;
}

// Catalogue names are tried before paths. Whether the file exists is not checked here, so a wrong
// path only shows up as errors when the scene is loaded.
std::optional<SceneEntry> SceneManager::resolve(std::string_view nameOrFile) const {
  if (const SceneEntry* e = find(nameOrFile)) return *e;
  if (endsWith(nameOrFile, ".json")) {
    // A file path: the scene is named by its file's "name", else by the file.
    return SceneEntry{"", std::string(nameOrFile), ""};
  }
  log::error("loadScene: no scene named '" + std::string(nameOrFile) + "'");
  return std::nullopt;
}

// True means the request was accepted, not that the scene loaded: the file is first read in
// endFrame().
bool SceneManager::loadScene(std::string_view nameOrFile) {
  auto entry = resolve(nameOrFile);
  if (!entry) return false;
  finishParse();  // a load still parsing is replaced by this one
  pending_ = Pending{entry->name, entry->file, "immediate", nullptr, nullptr, std::nullopt, false, false};
  return true;
}

bool SceneManager::loadScene(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= static_cast<int>(buildList_.size())) {
    log::error("loadScene: no scene at build index " + std::to_string(buildIndex));
    return false;
  }
  // Goes on by name, so an added scene of the same name is found before the build-list one.
  return loadScene(buildList_[buildIndex].name);
}

// A handle that is already done, so callers can wait on the result without testing for null.
SceneLoadHandle SceneManager::failedOperation() {
  auto op = std::make_shared<SceneLoad>();
  op->done = true;
  return op;
}

SceneLoadHandle SceneManager::loadSceneAsync(std::string_view nameOrFile, bool allowSceneActivation) {
  auto entry = resolve(nameOrFile);
  if (!entry) return failedOperation();
  auto op = std::make_shared<SceneLoad>();
  op->allowSceneActivation = allowSceneActivation;
  Pending p{entry->name, entry->file, "async", op, std::make_shared<ParseJob>(), std::nullopt, false, false};
  // The old worker has ended before the new thread starts, so this manager has one worker at a
  // time.
  finishParse();  // a load still parsing is replaced by this one
  std::thread([parse = p.parse, file = entry->file] {
    parse->built = SceneFiles::shared().loadScene(file);
    // Hooks run only on a scene without errors and before the job ends, because endFrame() takes
    // the trees as soon as it sees the job ended.
    if (parse->built.ok())
      for (SceneLoaderHook hook : loaderHooks()) hook(parse->built);
    parse->job->end();
  }).detach();
  pending_ = std::move(p);
  return op;
}

SceneLoadHandle SceneManager::loadSceneAsync(int buildIndex, bool allowSceneActivation) {
  if (buildIndex < 0 || buildIndex >= static_cast<int>(buildList_.size())) {
    log::error("loadSceneAsync: no scene at build index " + std::to_string(buildIndex));
    return failedOperation();
  }
  return loadSceneAsync(buildList_[buildIndex].name, allowSceneActivation);
}

// Leaves pending_ untouched: a load requested earlier still replaces this scene at its own
// endFrame().
bool SceneManager::loadNow(std::string_view nameOrFile, std::string_view how) {
  auto entry = resolve(nameOrFile);
  if (!entry) return false;
  return replace(entry->name, SceneFiles::shared().loadScene(entry->file), how);
}

bool SceneManager::replace(const std::string& name, LoadedScene scene, std::string_view how) {
  // Errors are dealt with before clearScene(), which is what keeps the current scene intact when a
  // load fails.
  if (!scene.ok()) {
    for (auto& e : scene.errors) log::error(e.text());
    log::error("scene '" + (name.empty() ? scene.file : name) + "' was not loaded: " +
               std::to_string(scene.errors.size()) + " error(s)");
    return false;
  }
  world_.clearScene();
  // The catalogue name wins, then the file's own "name", then its path: scenes/menu.json loaded by
  // path with "name": "Menu" becomes "Menu".
  activeName_ = !name.empty() ? name : !scene.name.empty() ? scene.name : scene.file;
  ++loadsDone_;
  trace::emit("scene", {{"name", activeName_}, {"how", how}});
  for (auto& root : scene.roots) world_.adopt(std::move(root));
  return true;
}

// The list holds a raw pointer, so the preparer must live as long as its handle. The handle's
// deleter takes it off the list, and the weak pointer turns that into nothing once the manager is
// gone.
SceneManager::PreparerHandle SceneManager::addPreparer(ScenePreparer& preparer) {
  preparers_->push_back(&preparer);
  std::weak_ptr<std::vector<ScenePreparer*>> list = preparers_;
  return PreparerHandle(&preparer, [list](void* p) {
    if (auto l = list.lock()) std::erase(*l, static_cast<ScenePreparer*>(p));
  });
}

// Progress goes 0.5 while the worker runs, 0.75 once built, 0.9 if held back, and 1 at the end. A
// scene with errors skips the preparers and the hold and goes straight to replace(), which logs
// them; done therefore means ended, not succeeded.
void SceneManager::endFrame(World&) {
  if (!pending_) return;
  if (pending_->operation) {
    if (!pending_->built) {
      if (!pending_->parse->job->ended()) {
        pending_->operation->progress = 0.5f;
        return;
      }
      pending_->built = std::move(pending_->parse->built);
      pending_->operation->progress = 0.75f;
      if (pending_->built->ok() && !preparers_->empty()) return;  // prepared from the next frame on
    }
    // The current scene stays until every preparer is done with the new one.
    if (!pending_->prepared) {
      bool ready = true;
      const bool first = !pending_->preparing;
      pending_->preparing = true;
      // Loops over a copy, so a preparer may add or drop handles while it is asked. The call
      // stands before "&& ready" so that one unready preparer does not keep the rest from working
      // this frame. One that answered true is asked again until all are ready in the same frame,
      // and the budget is for each: two preparers may take 16 ms.
      if (pending_->built->ok())
        for (ScenePreparer* p : std::vector<ScenePreparer*>(*preparers_))
          ready = p->prepareScene(pending_->built->roots, first, kPrepareBudgetMs) && ready;
      if (!ready) return;
      pending_->prepared = true;
    }
    if (pending_->built->ok() && !pending_->operation->allowSceneActivation) {
      pending_->operation->progress = kHeldBackProgress;
      return;
    }
    // Emptied before replace(), so that a load requested while the scene is being swapped is kept
    // for a later endFrame() and not wiped by the reset.
    Pending p = std::move(*pending_);
    pending_.reset();
    replace(p.name, std::move(*p.built), p.how);
    p.operation->progress = 1;
    p.operation->done = true;
    return;
  }
  // An immediate load reads and builds its file right here, so this frame lasts as long as that
  // takes.
  Pending p = std::move(*pending_);
  pending_.reset();
  replace(p.name, SceneFiles::shared().loadScene(p.file), p.how);
}

}  // namespace engine
