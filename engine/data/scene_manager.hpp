#pragma once
// The scene manager: which scenes exist (the build list, in build-index order,
// plus scenes that loaded bundles add), which one is active, and loading.
//
// A load replaces every object in the world. loadScene() happens at the end of
// the current frame; loadSceneAsync() reads, parses and builds the file on a worker
// thread and replaces the scene at the end of the frame in which that is done
// (lockstep runs: the frame after the one it started in, see async.hpp).
// A scene that fails to load logs each error and leaves the current scene as it
// was. Every load that happens is traced as {"event": "scene", "name", "how"},
// "how" being "immediate", "async" or "start" (the first scene of a run).

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/async.hpp"
#include "engine/core/world.hpp"
#include "engine/data/scene_file.hpp"

namespace engine {

// Something that readies a scene loaded in the background before it replaces
// the current one (the renderer puts its meshes and pictures on the GPU), a
// slice a frame while the current scene, with its loading screen, is still
// drawn. Asked once a frame until it answers true.
class ScenePreparer {
 public:
  virtual ~ScenePreparer() = default;
  // `roots` are the loaded trees, not yet in the world (`first`: asked for the
  // first time for them); `budgetMs` what the slice may take.
  virtual bool prepareScene(const std::vector<std::unique_ptr<SceneObject>>& roots, bool first,
                            double budgetMs) = 0;
};

// An asynchronous scene load. With allowSceneActivation cleared, the load
// stops at progress 0.9 once the scene is read and ready, and keeps the current
// scene; it replaces it at the end of the first frame that ends with the flag
// set (done, progress 1). A scene that fails to build ends the load at once.
struct SceneLoad : AsyncOperation {
  bool allowSceneActivation = true;
};
using SceneLoadHandle = std::shared_ptr<SceneLoad>;

struct SceneEntry {
  std::string name;
  std::string file;    // content path of the scene file
  std::string origin;  // "" for the build list, else the bundle that added it
};

class SceneManager : public System {
 public:
  static constexpr SystemOrder order = SystemOrder::kScenes;
  explicit SceneManager(World& world) : world_(world) {}
  ~SceneManager() override;
  static SceneManager& of(World& world) { return world.system<SceneManager>(); }

  // ---- the catalogue
  // Reads a build list {"scenes": [{"name": "Menu", "file": "scenes/menu.json"}, ...]}.
  bool readBuildList(std::string_view file = "scenes.json");
  void setBuildList(std::vector<SceneEntry> scenes) { buildList_ = std::move(scenes); }
  const std::vector<SceneEntry>& buildList() const { return buildList_; }
  void addScene(SceneEntry entry);              // a bundle's scene
  void removeScenesFrom(std::string_view origin);
  const SceneEntry* find(std::string_view name) const;
  int buildIndexOf(std::string_view name) const;  // -1 when not in the build list

  // ---- loading. A name from the catalogue, or a scene file path ("....json").
  bool loadScene(std::string_view nameOrFile);
  bool loadScene(int buildIndex);
  SceneLoadHandle loadSceneAsync(std::string_view nameOrFile, bool allowSceneActivation = true);
  SceneLoadHandle loadSceneAsync(int buildIndex, bool allowSceneActivation = true);
  static constexpr float kHeldBackProgress = 0.9f;  // where a held-back load waits
  // Loads now, outside the frame loop (start of a run, tests). False on errors.
  bool loadNow(std::string_view nameOrFile, std::string_view how = "start");

  // Adds a preparer of scenes loaded with loadSceneAsync() for as long as the
  // returned handle lives (the manager may go first).
  using PreparerHandle = std::shared_ptr<void>;
  [[nodiscard]] PreparerHandle addPreparer(ScenePreparer& preparer);
  static constexpr double kPrepareBudgetMs = 8;

  const std::string& activeSceneName() const { return activeName_; }
  int activeSceneIndex() const { return buildIndexOf(activeName_); }
  bool loading() const { return pending_.has_value(); }
  // How many scenes have replaced the previous one so far (the first included).
  size_t loadsDone() const { return loadsDone_; }

  void endFrame(World&) override;

 private:
  struct Pending {
    std::string name;
    std::string file;
    std::string how;
    SceneLoadHandle operation;                   // async only
    std::shared_ptr<struct ParseJob> parse;      // async only
    std::optional<LoadedScene> built;            // async only: built, being prepared
    bool preparing;                              // async only: preparers asked before
    bool prepared;                               // async only: every preparer is done
  };
  std::optional<SceneEntry> resolve(std::string_view nameOrFile) const;
  bool replace(const std::string& name, LoadedScene scene, std::string_view how);
  SceneLoadHandle failedOperation();
  void finishParse();

  World& world_;
  std::vector<SceneEntry> buildList_;
  std::vector<SceneEntry> added_;
  std::string activeName_;
  size_t loadsDone_ = 0;
  std::optional<Pending> pending_;
  std::shared_ptr<std::vector<ScenePreparer*>> preparers_ = std::make_shared<std::vector<ScenePreparer*>>();
};

}  // namespace engine
