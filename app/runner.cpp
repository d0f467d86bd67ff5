#include "app/runner.hpp"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>

#include "app/commands.hpp"
#include "app/numbers.hpp"
#include "app/trace_output.hpp"
#include "app/window_settings.hpp"
#include "engine/core/async.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/time.hpp"
#include "engine/core/trace.hpp"
#include "engine/core/world.hpp"
#include "engine/data/content.hpp"
#include "engine/data/scene_manager.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/input/bindings.hpp"
#include "engine/input/input_system.hpp"
#include "engine/input/sdl_input.hpp"
#include "engine/input/virtual_input.hpp"
#include "engine/render/render_system.hpp"
#include "engine/render/window.hpp"
#include "engine/services/ads.hpp"
#include "engine/services/platform.hpp"
#include "engine/services/preference_store.hpp"
#include "engine/services/ads.hpp"
#include "engine/services/analytics.hpp"
#include "engine/services/url_opener.hpp"
#include "engine/bundle/bundle.hpp"
#include "engine/net/pump.hpp"
#include "engine/net/settings.hpp"
#include "engine/ui/ui_system.hpp"
#include "game/launch/content_root.hpp"

namespace app {
namespace fs = std::filesystem;
using engine::log::error;

Runner::Runner(Options options) : options_(std::move(options)) {}

Runner::~Runner() {
  for (auto& b : bundles_) b->unload();
  world_.reset();
  window_.reset();
  engine::PreferenceStore::install(nullptr);
  engine::lockstep::setEnabled(false);
}

namespace {
fs::path defaultContentDir() {
  if (const char* env = std::getenv("VONT_CONTENT"); env && *env) return env;
#ifdef VONT_DEFAULT_CONTENT
  if (fs::is_directory(VONT_DEFAULT_CONTENT)) return VONT_DEFAULT_CONTENT;
#endif
  return "content";
}

// Bundles come from the folder the build packs them into, beside the
// executable's folder (build/<config>/bundles for build/<config>/app/vont).
std::string defaultContentRoot() {
  if (const char* env = std::getenv("VONT_CONTENT_ROOT"); env && *env) return env;
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return "bundles";
  return (exe.parent_path().parent_path() / "bundles").string();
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

// Random sources start from this seed unless told otherwise, so that every run
// (and every recording) knows the seed it ran with.
constexpr unsigned long long kDefaultSeed = 5489;

bool Runner::readScript() {
  if (options_.script.empty()) return true;
  std::string text, why;
  if (!fs::is_regular_file(options_.script) || !readFile(options_.script, text)) {
    error("cannot read the script '" + options_.script + "'");
    exitCode_ = 2;
    return false;
  }
  if (!parseScript(text, script_, why)) {
    error(options_.script + ": " + why);
    exitCode_ = 2;
    return false;
  }
  applyStartLines();
  return true;
}

void Runner::applyStartLines() {
  for (auto& s : script_.start) {
    const std::string& key = s[0];
    if (key == "seed") options_.seed = std::stoull(s[1]);
    if (key == "scene") options_.scene = s[1];
    if (key == "platform" && engine::platform::parseKind(s[1])) options_.platform = s[1];
    if (key == "network" && engine::platform::parseNetwork(s[1])) options_.network = s[1];
    if (key == "pref-int") options_.prefInts.emplace_back(s[1], s[2]);
    if (key == "pref-float") options_.prefFloats.emplace_back(s[1], s[2]);
    if (key == "pref-text") options_.prefTexts.emplace_back(s[1], s[2]);
  }
}

std::vector<std::vector<std::string>> Runner::startSettings(const std::string& scene) const {
  std::vector<std::vector<std::string>> out = {
      {"seed", std::to_string(options_.seed.value_or(kDefaultSeed))},
      {"scene", scene},
      {"platform", options_.platform},
      {"network", std::string(engine::platform::name(engine::platform::network()))}};
  // Every preference the run began with: the stored file's, then the options' over them.
  std::map<std::string, std::vector<std::string>> prefs;
  std::string text;
  if (readFile(store_->file(), text)) {
    auto doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_object()) {
      for (auto& [k, v] : doc.value("int", nlohmann::json::object()).items())
        if (v.is_number_integer()) prefs[k] = {"pref-int", k, std::to_string(v.get<int>())};
      for (auto& [k, v] : doc.value("float", nlohmann::json::object()).items())
        if (v.is_number()) prefs[k] = {"pref-float", k, exactFloat(v.get<float>())};
      for (auto& [k, v] : doc.value("text", nlohmann::json::object()).items())
        if (v.is_string()) prefs[k] = {"pref-text", k, v.get<std::string>()};
    }
  }
  for (auto& [k, v] : options_.prefInts) prefs[k] = {"pref-int", k, v};
  for (auto& [k, v] : options_.prefFloats) prefs[k] = {"pref-float", k, exactFloat(std::stof(v))};
  for (auto& [k, v] : options_.prefTexts) prefs[k] = {"pref-text", k, v};
  for (auto& [k, p] : prefs) out.push_back(p);
  return out;
}

bool Runner::setUp() {
  if (!readScript()) return false;
  // A run starts with nothing held (a run before it in the same process may have left input behind).
  engine::VirtualInput::get().clear();
  // Headless runs step background work with the frames (engine/core/async.hpp),
  // and so do recorded ones, so that their replays meet the same frames.
  engine::lockstep::setEnabled(options_.headless || !options_.record.empty());
  engine::platform::setKind(*engine::platform::parseKind(options_.platform));
  if (!options_.network.empty()) engine::platform::forceNetwork(engine::platform::parseNetwork(options_.network));
  engine::Random::global().seed(options_.seed.value_or(kDefaultSeed));
  if (!options_.dataDir.empty()) engine::platform::setDataDir(options_.dataDir);

  fs::path contentDir = options_.content.empty() ? defaultContentDir() : fs::path(options_.content);
  engine::Content::get().setRoot(contentDir);
  launch::setContentRoot(options_.contentRoot.empty() ? defaultContentRoot() : options_.contentRoot);

  store_ = std::make_unique<engine::PreferenceStore>(engine::platform::dataDir() / "prefs.json");
  engine::PreferenceStore::install(store_.get());
  // The values were checked when the options were read.
  for (auto& [k, v] : options_.prefInts) store_->setInt(k, wholeNumber(v).value_or(0));
  for (auto& [k, v] : options_.prefFloats) store_->setFloat(k, floatNumber(v).value_or(0.0f));
  for (auto& [k, v] : options_.prefTexts) store_->setText(k, v);

  if (!screenshotFoldersExist()) {
    exitCode_ = 2;
    return false;
  }

  // Sound goes to a device only in a window; headless runs keep silent state.
  engine::AudioSystem::useDevice(!options_.headless);
  world_ = std::make_unique<engine::World>();
  world_->system<engine::AudioSystem>();
  world_->system<engine::InputSystem>();
  // Downloads, bundle loads and house adverts move on at the start of each frame.
  world_->system<engine::net::NetSystem>();
  world_->system<engine::BundleSystem>();
  world_->system<engine::ads::AdSystem>();
  // Outbound links reach a browser only in a window; headless runs trace them.
  engine::url::setBrowserProgram(options_.headless ? std::nullopt : std::optional<std::string>("xdg-open"));
  auto& scenes = world_->system<engine::SceneManager>();
  world_->system<engine::UiSystem>();
  if (engine::Content::get().exists("scenes.json")) scenes.readBuildList("scenes.json");
  if (!loadBundles()) return false;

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
  // The consent dialog, the first scene, initialises analytics and adverts; a run
  // that starts past it does so here, as the dialog does, so the scene's events
  // are not sent to a closed service and its adverts show (on phones, the only
  // place adverts exist).
  if (scenes.buildList().empty() || scene != scenes.buildList().front().name) {
    engine::analytics::initialize();
    if (engine::platform::isMobile()) engine::ads::initialize(true);
  }
  if (options_.headless) {
    // Frames of a fixed length: game time follows them even above the cap a slow
    // real frame is held to.
    world_->time.maximumDeltaTime = std::max(world_->time.maximumDeltaTime, static_cast<float>(options_.dt));
  }
  player_ = std::make_unique<ScriptPlayer>(script_, options_.headless ? std::optional(options_.dt) : std::nullopt);
  if (player_->waiting()) listenForEvents();
  frameTime_ = options_.dt;
  if (!options_.record.empty()) {
    recorder_ = std::make_unique<Recorder>();
    if (!recorder_->open(options_.record)) {
      error("cannot write the recording to '" + options_.record + "'");
      exitCode_ = 2;
      return false;
    }
    recorder_->start(startSettings(options_.scene.empty() ? scene : options_.scene));
  }
  if (!scenes.loadNow(scene, "start")) {
    exitCode_ = 1;
    return false;
  }
  afterFrame();
  return true;
}

bool Runner::loadBundles() {
  for (const std::string& file : options_.bundles) {
    std::string why;
    auto bundle = engine::loadBundle(file, &why);
    if (!bundle) {
      error("--bundle " + file + ": " + why);
      exitCode_ = 2;
      return false;
    }
    bundles_.push_back(std::move(bundle));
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
  engine::net::initialise();  // here, on the main thread, before any request
  bool ready = setUp();
  if (ready) {
    if (options_.headless)
      runHeadless();
    else
      runWindowed();
  }
  // No transfer or bundle read outlives the run.
  engine::net::stopAll();
  engine::stopBundleLoads();
  if (ready) store_->flush();
  stopListening();
  return exitCode_;
}

bool Runner::playScript() {
  const long long frame = world_->time.frameCount;
  const double now = world_->time.unscaledTime;
  if (!player_->play(frame, now, [this](const ScriptCommand& c) { execute(c); })) return false;
  auto shotDue = [&](double at) {
    return options_.headless ? dueFrame(at, options_.dt) <= frame : at <= now + engine::kDueTolerance;
  };
  while (nextScreenshot_ < options_.screenshots.size() && shotDue(options_.screenshots[nextScreenshot_].at))
    takeScreenshot(*world_, options_.screenshots[nextScreenshot_++].file);
  return true;
}

void Runner::listenForEvents() {
  // Parts of the script wait for trace events: every event passes by the player
  // on its way to the trace output (if any).
  traceOutput_ = engine::trace::currentWriter();
  listening_ = true;
  engine::trace::setWriter([this](const nlohmann::json& event) {
    if (traceOutput_) traceOutput_(event);
    player_->eventWritten(event, world_->time.frameCount, world_->time.unscaledTime);
  });
}

void Runner::stopListening() {
  if (listening_) engine::trace::setWriter(traceOutput_);
  listening_ = false;
}

void Runner::afterFrame() {
  auto& scenes = engine::SceneManager::of(*world_);
  const bool sceneChanged = scenes.loadsDone() != scenesSeen_;
  scenesSeen_ = scenes.loadsDone();
  if (engine::trace::enabled()) uiWatch_.observe(*world_, sceneChanged);
}

void Runner::execute(const ScriptCommand& c) {
  // Frame times and the screen are recorded as they are, not as asked.
  if (c.name == "frame-time") {
    frameTime_ = std::strtod(c.args[0].c_str(), nullptr);
    return;
  }
  if (c.name == "screen") {
    glm::ivec2 size(std::atoi(c.args[0].c_str()), std::atoi(c.args[1].c_str()));
    engine::UiSystem::of(*world_).setScreen(size);
    if (auto* render = engine::RenderSystem::of(*world_)) render->setScreen(size);
    return;
  }
  if (recorder_) recorder_->command(world_->time.frameCount, c);
  runCommand(*world_, c);
}

void Runner::beforeFrame(double dt) {
  if (!recorder_) return;
  recorder_->setFrame(world_->time.frameCount);
  recorder_->frameTime(world_->time.frameCount, dt);
}

bool Runner::screenshotFoldersExist() const {
  std::vector<std::string> files;
  for (auto& s : options_.screenshots) files.push_back(s.file);
  for (auto& c : script_.commands)
    if (c.name == "screenshot") files.push_back(c.args[0]);
  for (const std::string& file : files) {
    fs::path folder = fs::absolute(file).parent_path();
    if (!fs::is_directory(folder)) {
      error("the screenshot '" + file + "' cannot be written: there is no folder '" + folder.string() + "'");
      return false;
    }
  }
  return true;
}

bool Runner::wantsScreenshots() const {
  if (!options_.screenshots.empty()) return true;
  for (auto& c : script_.commands)
    if (c.name == "screenshot") return true;
  return false;
}

void Runner::wireRenderer() {
  auto& render = world_->system<engine::RenderSystem>();
  render.addPainter(&engine::UiSystem::of(*world_));
  // The run's --quality, else the player's stored choice, else the platform's default.
  render.setQuality(engine::parseQuality(options_.quality).value_or(engine::storedQuality()));
}

void Runner::setUpOffscreenRenderer() {
  window_ = std::make_unique<engine::Window>();
  engine::WindowOptions o;
  o.offscreen = true;
  std::string why;
  if (!window_->open(o, why)) {
    error("screenshots need an OpenGL context, and SDL's offscreen driver gave none: " + why);
    window_.reset();
    return;
  }
  wireRenderer();
  engine::RenderSystem::of(*world_)->useOffscreenTarget({o.width, o.height}, true);
}

void Runner::runHeadless() {
  if (wantsScreenshots()) setUpOffscreenRenderer();
  long long frameLimit = -1;
  if (options_.frames)
    frameLimit = *options_.frames;
  else if (options_.seconds)
    frameLimit = static_cast<long long>(std::ceil(*options_.seconds / options_.dt - 1e-9));
  else if (script_.commands.empty())
    frameLimit = static_cast<long long>(std::ceil(10.0 / options_.dt));  // ten seconds
  bool quit = false;
  for (long long n = 0; frameLimit < 0 || n < frameLimit; ++n) {
    if (!playScript()) {
      quit = true;
      break;
    }
    beforeFrame(frameTime_);
    world_->frame(frameTime_);
    afterFrame();
  }
  if (!quit) playScript();
  if (recorder_) recorder_->quit(world_->time.frameCount);
  if (auto* render = engine::RenderSystem::of(*world_)) render->finish(*world_);
}

void Runner::runWindowed() {
  window_ = std::make_unique<engine::Window>();
  std::string why;
  if (!window_->open(storedWindowOptions(*store_), why)) {
    error(why);
    exitCode_ = 1;
    return;
  }
  window_->onFullscreenChanged = [this](bool) { storeWindow(*window_, *store_); };
  wireRenderer();
  auto& render = *engine::RenderSystem::of(*world_);
  auto& ui = engine::UiSystem::of(*world_);
  // Keyboard, mouse, touch and game controllers reach the virtual inputs;
  // the pointers it makes of the touches and the mouse reach the UI too.
  auto devices = std::make_unique<engine::SdlInput>();
  devices->start();
  engine::SdlInput* sdlInput = devices.get();
  sdlInput->onPointer = [&ui, this](const engine::PointerEvent& e) {
    using K = engine::UiSystem::PointerKind;
    using P = engine::PointerEvent::Phase;
    // A cancelled press (the window lost focus) ends off every button.
    const bool cancel = e.phase == P::cancel, down = e.phase == P::down, up = e.phase == P::up || cancel;
    const engine::vec2 at = cancel ? engine::vec2(-1) : e.position;
    ui.pointer(down ? K::down : up ? K::up : K::move, at, e.id);
    if (recorder_)
      recorder_->line(world_->time.frameCount, std::string("pointer ") + (down ? "down " : up ? "up " : "move ") +
                                                   std::to_string(e.id) + " " + exactFloat(at.x) + " " +
                                                   exactFloat(at.y));
  };
  if (recorder_) {
    engine::InputSystem::of(*world_).attach(
        std::make_unique<RecordingDevice>(std::move(devices), engine::defaultBindings(), *recorder_));
  } else {
    engine::InputSystem::of(*world_).attach(std::move(devices));
  }
  window_->onEvent = [sdlInput](const SDL_Event& e) { sdlInput->handle(e); };
  window_->onKey = [&render](const engine::KeyEvent& e) {
    if (e.down && !e.repeat && e.name == "F3") render.toggleOverlay();
  };
  long long frames = 0;
  while (window_->pollEvents()) {
    if (!playScript()) break;
    render.setScreen(window_->drawableSize());
    sdlInput->setScreenSize(glm::vec2(window_->drawableSize()), glm::vec2(window_->size()));
    ui.setScreen(window_->drawableSize());
    const float dt = window_->frameTime();
    if (recorder_) recorder_->screen(world_->time.frameCount, window_->drawableSize().x, window_->drawableSize().y);
    beforeFrame(dt);
    world_->frame(dt);
    afterFrame();
    window_->setTargetFrameRate(world_->time.targetFrameRate);
    window_->present();
    ++frames;
    if (options_.frames && frames >= *options_.frames) break;
    if (options_.seconds && world_->time.unscaledTime >= *options_.seconds) break;
  }
  storeWindow(*window_, *store_);
  if (recorder_) recorder_->quit(world_->time.frameCount);
  render.finish(*world_);
}

}  // namespace app
