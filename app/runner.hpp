#pragma once
// One run of the game: options applied, the first scene loaded, then frames
// until the run ends (window closed, time up, or the script's "quit").

#include <functional>
#include <memory>

#include <nlohmann/json.hpp>

#include "app/options.hpp"
#include "app/recorder.hpp"
#include "app/script.hpp"
#include "app/script_player.hpp"
#include "app/ui_watch.hpp"

namespace engine {
class ContentBundle;
class World;
class PreferenceStore;
class Window;
}  // namespace engine

namespace app {

class Runner {
 public:
  explicit Runner(Options options);
  ~Runner();
  // The process exit code: 0, 1 when the run could not start, 2 for bad input.
  int run();

 private:
  bool setUp();
  bool readScript();
  // The script's "start" lines, over the command line's options.
  void applyStartLines();
  // What a recording starts with: the seed, scene, platform, network and every preference.
  std::vector<std::vector<std::string>> startSettings(const std::string& scene) const;
  // Before each frame of `dt`.
  void beforeFrame(double dt);
  void runHeadless();
  void runWindowed();
  // Commands of the script due by now; false once "quit" ran.
  bool playScript();
  // After each frame: traces what changed on screen.
  void afterFrame();
  void listenForEvents();
  void stopListening();
  void execute(const ScriptCommand& command);
  // Headless runs that save screenshots get an offscreen GL context and draw only for them.
  void setUpOffscreenRenderer();
  bool wantsScreenshots() const;
  // Logs and returns false when a screenshot names a folder that is not there.
  bool screenshotFoldersExist() const;
  void wireRenderer();
  // Loads the --bundle files into the world; false (and the exit code set) when one does not load.
  bool loadBundles();

  Options options_;
  Script script_;
  std::unique_ptr<ScriptPlayer> player_;
  size_t scenesSeen_ = 0;
  UiWatch uiWatch_;
  std::function<void(const nlohmann::json&)> traceOutput_;  // while the script listens
  bool listening_ = false;
  double frameTime_ = 0;  // headless: the next frame's length
  std::unique_ptr<Recorder> recorder_;
  size_t nextScreenshot_ = 0;
  std::unique_ptr<engine::PreferenceStore> store_;
  std::unique_ptr<engine::Window> window_;  // outlives the world, whose renderer uses its context
  std::unique_ptr<engine::World> world_;
  std::vector<std::shared_ptr<engine::ContentBundle>> bundles_;  // unloaded when the run ends
  int exitCode_ = 0;
};

}  // namespace app
