#include "app/runner.hpp"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/commands.hpp"
#include "app/trace_output.hpp"
#include "app/window.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/world.hpp"
#include "engine/data/content.hpp"
#include "engine/data/scene_manager.hpp"
#include "engine/input/input_system.hpp"
#include "engine/services/platform.hpp"
#include "engine/services/preference_store.hpp"
#include "engine/services/ads.hpp"
#include "engine/services/url_opener.hpp"
#include "engine/bundle/bundle.hpp"
#include "engine/net/pump.hpp"

namespace app {
namespace fs = std::filesystem;
using engine::log::error;

Runner::Runner(Options options) : options_(std::move(options)) {}

Runner::~Runner() {
  world_.reset();
  engine::PreferenceStore::install(nullptr);
}

namespace {
fs::path defaultContentDir() {
  if (const char* env = std::getenv("VONT_CONTENT"); env && *env) return env;
#ifdef VONT_DEFAULT_CONTENT
  if (fs::is_directory(VONT_DEFAULT_CONTENT)) return VONT_DEFAULT_CONTENT;
#endif
  return "content";
}

bool readFile(const fs::path& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  out = std::move(s).str();
  return true;
}
}  // namespace

bool Runner::setUp() {
  engine::platform::setKind(*engine::platform::parseKind(options_.platform));
  if (!options_.network.empty()) engine::platform::forceNetwork(engine::platform::parseNetwork(options_.network));
  if (options_.seed) engine::Random::global().seed(*options_.seed);
  if (!options_.dataDir.empty()) engine::platform::setDataDir(options_.dataDir);

  fs::path contentDir = options_.content.empty() ? defaultContentDir() : fs::path(options_.content);
  engine::Content::get().setRoot(contentDir);

  store_ = std::make_unique<engine::PreferenceStore>(engine::platform::dataDir() / "prefs.json");
  engine::PreferenceStore::install(store_.get());
  for (auto& [k, v] : options_.prefInts) store_->setInt(k, std::stoi(v));
  for (auto& [k, v] : options_.prefFloats) store_->setFloat(k, std::stof(v));
  for (auto& [k, v] : options_.prefTexts) store_->setText(k, v);

  if (!options_.script.empty()) {
    std::string text, why;
    if (!readFile(options_.script, text)) {
      error("cannot read the script '" + options_.script + "'");
      exitCode_ = 2;
      return false;
    }
    if (!parseScript(text, script_, why)) {
      error(options_.script + ": " + why);
      exitCode_ = 2;
      return false;
    }
  }

  world_ = std::make_unique<engine::World>();
  world_->system<engine::InputSystem>();
  // Downloads, bundle loads and house adverts move on at the start of each frame.
  world_->system<engine::net::NetSystem>();
  world_->system<engine::BundleSystem>();
  world_->system<engine::ads::AdSystem>();
  // Outbound links reach a browser only in a window; headless runs trace them.
  engine::url::setBrowserProgram(options_.headless ? std::nullopt : std::optional<std::string>("xdg-open"));
  auto& scenes = world_->system<engine::SceneManager>();
  if (engine::Content::get().exists("scenes.json")) scenes.readBuildList("scenes.json");

  std::string scene = options_.scene;
  if (scene.empty()) {
    if (scenes.buildList().empty()) {
      error("no scene to start: give --scene, or list scenes in " + (contentDir / "scenes.json").string());
      exitCode_ = 1;
      return false;
    }
    scene = scenes.buildList().front().name;
  } else if (!scenes.find(scene) && !engine::Content::get().exists(scene) && fs::is_regular_file(scene)) {
    // A scene file outside the content folder: its folder is searched first.
    fs::path file = fs::absolute(scene);
    engine::Content::get().mount(std::make_shared<engine::DirectorySource>(file.parent_path()));
    scene = file.filename().string();
  }
  if (!scenes.loadNow(scene, "start")) {
    exitCode_ = 1;
    return false;
  }
  return true;
}

int Runner::run() {
  TraceOutput trace;
  if (!options_.trace.empty() && !trace.open(options_.trace)) {
    std::cerr << "vont: cannot write the trace to '" << options_.trace << "'\n";
    return 2;
  }
  LogToTrace logSink;
  if (!setUp()) return exitCode_;
  if (options_.headless)
    runHeadless();
  else
    runWindowed();
  store_->flush();
  return exitCode_;
}

bool Runner::playScript() {
  const double now = world_->time.unscaledTime;
  while (nextCommand_ < script_.commands.size() && script_.commands[nextCommand_].at <= now + 1e-9) {
    const ScriptCommand& c = script_.commands[nextCommand_++];
    if (c.name == "quit") return false;
    execute(c);
  }
  while (nextScreenshot_ < options_.screenshots.size() && options_.screenshots[nextScreenshot_].at <= now + 1e-9)
    takeScreenshot(*world_, options_.screenshots[nextScreenshot_++].file);
  return true;
}

void Runner::execute(const ScriptCommand& c) { runCommand(*world_, c); }

void Runner::runHeadless() {
  long long frameLimit = -1;
  if (options_.frames)
    frameLimit = *options_.frames;
  else if (options_.seconds)
    frameLimit = static_cast<long long>(std::ceil(*options_.seconds / options_.dt - 1e-9));
  else if (script_.commands.empty())
    frameLimit = static_cast<long long>(std::ceil(10.0 / options_.dt));  // ten seconds
  for (long long n = 0; frameLimit < 0 || n < frameLimit; ++n) {
    if (!playScript()) return;
    world_->frame(options_.dt);
  }
  playScript();
}

void Runner::runWindowed() {
  Window window;
  if (!window.open("Vont")) {
    error("no window could be opened; run with --headless");
    exitCode_ = 1;
    return;
  }
  long long frames = 0;
  while (window.pollEvents()) {
    if (!playScript()) return;
    world_->frame(window.frameTime());
    window.present();
    ++frames;
    if (options_.frames && frames >= *options_.frames) return;
    if (options_.seconds && world_->time.unscaledTime >= *options_.seconds) return;
  }
}

}  // namespace app
