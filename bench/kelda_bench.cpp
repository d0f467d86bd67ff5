// Kelda headless: its bundle from the hub (the bytes, the download from the
// loopback content server and the frame that loads the bundle when it
// completes, the asynchronous load on a later visit), "Kelda_GamePlay" (its
// asynchronous load, the navigation mesh built from its map) and its levels in
// play, frame by layer, also with eight walking robots after the player.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/frame_layers.hpp"
#include "bench/launch_hub.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/bundle/bundle.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/data/content.hpp"
#include "engine/data/scene_file.hpp"
#include "engine/data/scene_manager.hpp"
#include "engine/input/input_system.hpp"
#include "engine/input/virtual_input.hpp"
#include "engine/nav/nav_mesh.hpp"
#include "engine/services/preference_store.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/ui_system.hpp"
#include "game/kelda/combat/kelda_enemy_robot_shooter.hpp"
#include "game/kelda/kelda_game_manager.hpp"
#include "game/kelda/kelda_ui_manager.hpp"
#include "game/kelda/player/kelda_player_controller.hpp"
#include "game/launch/catalogue.hpp"
#include "game/launch/dlc_button.hpp"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The hub as the startup loader leaves it, served from the loopback server.
struct Hub : bench_support::LaunchHub {
  Hub() : LaunchHub("kelda") {}
};
using bench_support::kBundles;

constexpr float kFrame = 1.0f / 60;
constexpr const char* kKeldaCard = "Canvas/KeldaCard/DownloadButton";
constexpr const char* kKeldaMenu = "Kelda_MainMenu";

double msSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// One frame of `world`; its wall time in ms.
double timedFrame(engine::World& world) {
  const auto start = Clock::now();
  world.frame(kFrame);
  return msSince(start);
}

launch::DLCButton* keldaCard(Hub& hub) {
  engine::SceneObject* o = hub.world->find(kKeldaCard);
  return o ? o->get<launch::DLCButton>() : nullptr;
}

// The hub's Kelda card, its address resolved; null (the state told) when the hub has none.
launch::DLCButton* openCard(benchmark::State& state, Hub& hub) {
  hub.openHub();
  launch::DLCButton* card = keldaCard(hub);
  if (!card) state.SkipWithError("the hub has no Kelda download button");
  if (card) hub.world->frame(kFrame);  // resolves "{content-root}"
  return card;
}

// Frames back to back (the transfer and the bundle load run on their own
// threads) until the card has handled the transfer; the longest frame, and the
// one that put the downloaded bundle's files and scenes in (`completion`).
struct DownloadFrames {
  double longest = 0, completion = 0;
  int frames = 0;
};
bool keldaLoaded() { return launch::DLCButton::bundle && launch::DLCButton::bundle->loaded(); }
DownloadFrames downloadOnce(Hub& hub, launch::DLCButton& card) {
  DownloadFrames out;
  hub.world->find(kKeldaCard)->get<engine::Button>()->tap();
  bool started = false;
  while (out.frames < 100000) {
    const bool loadedBefore = keldaLoaded();
    const double ms = timedFrame(*hub.world);
    ++out.frames;
    out.longest = std::max(out.longest, ms);
    if (!loadedBefore && keldaLoaded()) out.completion = ms;
    started = started || card.checkIsDownloading;
    if (started && !card.checkIsDownloading && !card.checkIsFileDownloaded) break;
  }
  return out;
}

// The hub's Kelda card from the tap to the loaded bundle: the size request, the
// transfer from the loopback server into the bundle folder, and the bundle
// loaded in the background once the transfer is whole; `completion_frame_ms` is
// the frame that mounts it.
void BM_KeldaBundleDownload(benchmark::State& state) {
  DownloadFrames worst;
  for (auto _ : state) {
    Hub hub;
    launch::DLCButton* card = openCard(state, hub);
    if (!card) return;
    const auto begun = Clock::now();
    const DownloadFrames f = downloadOnce(hub, *card);
    state.SetIterationTime(msSince(begun) / 1000);
    if (!keldaLoaded()) {
      state.SkipWithError("the downloaded bundle did not load");
      return;
    }
    worst.longest = std::max(worst.longest, f.longest);
    worst.completion = std::max(worst.completion, f.completion);
    worst.frames = std::max(worst.frames, f.frames);
  }
  state.counters["bundle_bytes"] = static_cast<double>(fs::file_size(kBundles / "kelda.bundle"));
  state.counters["longest_frame_ms"] = worst.longest;
  state.counters["completion_frame_ms"] = worst.completion;
  state.counters["frames"] = worst.frames;
}
BENCHMARK(BM_KeldaBundleDownload)->Iterations(5)->Unit(benchmark::kMillisecond)->UseManualTime();

// A later hub visit with the bundle on the device: the hub's first frame unloads
// Kelda, the tap loads the stored bundle asynchronously and opens the menu. The
// time runs from the tap to the menu's first frame.
void BM_KeldaLaterVisitLoad(benchmark::State& state) {
  double longest = 0;
  int frames = 0;
  for (auto _ : state) {
    Hub hub;
    launch::DLCButton* card = openCard(state, hub);
    if (!card) return;
    downloadOnce(hub, *card);
    engine::SceneManager& scenes = engine::SceneManager::of(*hub.world);
    scenes.loadNow(launch::scenes::Main);
    hub.world->frame(kFrame);  // the card's first frame unloads the bundle
    card = keldaCard(hub);
    if (!card || launch::DLCButton::bundle) {
      state.SkipWithError("the hub did not unload the Kelda bundle");
      return;
    }
    const auto begun = Clock::now();
    hub.world->find(kKeldaCard)->get<engine::Button>()->tap();
    int n = 0;
    while (scenes.activeSceneName() != kKeldaMenu && n < 100000) {
      longest = std::max(longest, timedFrame(*hub.world));
      ++n;
    }
    longest = std::max(longest, timedFrame(*hub.world));  // the menu's first frame
    state.SetIterationTime(msSince(begun) / 1000);
    frames = std::max(frames, n + 1);
  }
  state.counters["longest_frame_ms"] = longest;
  state.counters["frames"] = frames;
}
BENCHMARK(BM_KeldaLaterVisitLoad)->Iterations(5)->Unit(benchmark::kMillisecond)->UseManualTime();

// A world as the game has it once the Kelda bundle is loaded: the core content,
// the bundle the build packed, a fresh preference store.
struct KeldaWorld {
  KeldaWorld() {
    engine::Content::get().setRoot(fs::path(VONT_SOURCE_DIR) / "content");
    store = std::make_unique<engine::PreferenceStore>(fs::temp_directory_path() / "vont-bench-kelda-prefs.json");
    engine::PreferenceStore::install(store.get());
    world = std::make_unique<engine::World>();
    world->system<engine::AudioSystem>();
    world->system<engine::InputSystem>();
    scenes = &world->system<engine::SceneManager>();
    world->system<engine::UiSystem>();
    scenes->readBuildList("scenes.json");
    bundle = engine::loadBundle(kBundles / "kelda.bundle");
  }
  ~KeldaWorld() {
    engine::VirtualInput::get().clear();
    world.reset();
    if (bundle) bundle->unload();
    engine::PreferenceStore::install(nullptr);
  }
  std::unique_ptr<engine::PreferenceStore> store;
  std::unique_ptr<engine::World> world;
  engine::SceneManager* scenes = nullptr;
  std::shared_ptr<engine::ContentBundle> bundle;
};

// "Kelda_GamePlay" (the harbour map, twelve level roots, the HUD, traffic)
// loaded in the background from a small scene, the template cache emptied
// first: from the request to the first frame of the new scene, and the longest
// frame meanwhile; `first_frames_ms`, the longest of the new scene's first five
// frames; `mesh_ready` 1 when the navigation mesh was there as the scene came in
// (the loader's thread builds it with the scene's trees).
void BM_KeldaGamePlayAsyncLoad(benchmark::State& state) {
  double longest = 0, frames = 0, first = 0, meshReady = 1, polygons = 0;
  for (auto _ : state) {
    engine::SceneFiles::shared().clearTemplates();
    KeldaWorld k;
    if (!k.bundle) {
      state.SkipWithError("the Kelda bundle did not load");
      return;
    }
    k.scenes->loadNow("Small");
    const auto begun = Clock::now();
    auto load = k.scenes->loadSceneAsync(launch::scenes::Kelda_GamePlay);
    while (k.scenes->activeSceneName() != launch::scenes::Kelda_GamePlay && msSince(begun) < 60000) {
      longest = std::max(longest, timedFrame(*k.world));
      frames += 1;
    }
    state.SetIterationTime(msSince(begun) / 1000);
    const engine::NavMesh::Size mesh = k.world->system<engine::NavMesh>().size();
    if (mesh.tiles != 1) meshReady = 0;
    polygons = mesh.polygons;
    for (int i = 0; i < 5; ++i) first = std::max(first, timedFrame(*k.world));
  }
  state.counters["mesh_ready"] = meshReady;
  state.counters["polygons"] = polygons;
  state.counters["longest_frame_ms"] = longest;
  state.counters["first_frames_ms"] = first;
  state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_KeldaGamePlayAsyncLoad)->Iterations(3)->Unit(benchmark::kMillisecond)->UseManualTime();

// The navigation mesh of the harbour map, built from the scene's static solid
// colliders with the settings of its NavMeshSurface, as the scene's first frame
// asks for it: how long, and how big (one Detour tile must hold it all).
// cell_cm:0 keeps the surface's cell size; another value builds with that one
// instead, to see what a coarser mesh would cost.
void BM_KeldaNavMeshBuild(benchmark::State& state) {
  engine::SceneFiles::shared().clearTemplates();
  KeldaWorld k;
  if (!k.bundle || !k.scenes->loadNow(launch::scenes::Kelda_GamePlay)) {
    state.SkipWithError("the Kelda level scene did not load");
    return;
  }
  k.world->frame(kFrame);
  auto* surface = k.world->findObjectOfType<engine::NavMeshSurface>();
  if (!surface) {
    state.SkipWithError("the scene has no NavMeshSurface");
    return;
  }
  engine::NavBuildSettings settings = surface->settings();
  if (state.range(0) > 0) settings.cellSize = static_cast<float>(state.range(0)) / 100;
  engine::NavMesh& nav = k.world->system<engine::NavMesh>();
  engine::log::Capture log;
  bool built = true;
  for (auto _ : state) built = nav.buildFromScene(settings) && built;
  const engine::NavMesh::Size size = nav.size();
  state.counters["polygons"] = size.polygons;
  state.counters["vertices"] = size.vertices;
  state.counters["tiles"] = size.tiles;
  state.counters["one_tile"] = built && size.tiles == 1 ? 1 : 0;
  state.counters["cell_size"] = settings.cellSize;
  for (auto& line : log.lines())
    if (line.level == engine::log::Level::error) state.SetLabel(line.text);
}
BENCHMARK(BM_KeldaNavMeshBuild)->Arg(0)->Arg(100)->ArgName("cell_cm")->Iterations(5)->Unit(benchmark::kMillisecond);

// Level `index` in play: the briefing closed as its START button does
// (CloseMissionDialog: controls, camera, clock), then the throttle or the walk
// held. Null when the level did not start.
kelda::Kelda_GameManager* playLevel(KeldaWorld& k, int index) {
  launch::keys::Kelda2_OpenSelectedLevel.set(index);
  launch::keys::ShootingStatus.set(1);
  if (!k.bundle || !k.scenes->loadNow(launch::scenes::Kelda_GamePlay)) return nullptr;
  for (int i = 0; i < 30; ++i) k.world->frame(kFrame);
  kelda::Kelda_GameManager* m = kelda::Kelda_GameManager::instance.get();
  if (!m || !m->uiMan) return nullptr;
  m->uiMan->CloseMissionDialog();
  engine::VirtualInput::get().setAxis("Vertical", 0.6f);
  for (int i = 0; i < 60; ++i) k.world->frame(kFrame);
  return m;
}

// Eight walking robot enemies in a ring 18 m round the player's robot, inside
// their 20 m detection volume and beyond their 15 m chase distance, so they
// run after it, stop and shoot, and reload. The player cannot die meanwhile.
bool addChasingRobots(KeldaWorld& k, kelda::Kelda_GameManager& m, int count) {
  engine::SceneObject* player = m.activePlayer.get();
  if (!player || !player->get<kelda::Kelda_PlayerController>()) return false;
  std::vector<engine::LoadError> errors;
  auto robot = engine::SceneFiles::shared().loadTemplate("templates/kelda/combat/enemy_robot.json", errors);
  if (!robot || !robot->root) return false;
  engine::NavMesh& nav = k.world->system<engine::NavMesh>();
  for (int i = 0; i < count; ++i) {
    const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(count);
    engine::vec3 at = player->position() + 18.0f * engine::vec3(std::sin(a), 0, std::cos(a));
    nav.samplePosition(at, at, 6);
    k.world->instantiate(*robot->root, at, engine::quat(1, 0, 0, 0));
  }
  m.playerHealth = 1e9f;
  return true;
}

// Frames of level N headless, by layer (bench/frame_layers.hpp); with
// robots:8 the walking robots of addChasingRobots join (levels whose first
// form is the robot). `chasing` counts the robots that have the player as
// their target at the end.
void BM_KeldaLevelCostByLayer(benchmark::State& state) {
  const int index = static_cast<int>(state.range(0)) - 1;  // level N is index N-1
  const int robots = static_cast<int>(state.range(1));
  engine::SceneFiles::shared().clearTemplates();
  KeldaWorld k;
  kelda::Kelda_GameManager* m = playLevel(k, index);
  if (!m) {
    state.SkipWithError("the level did not start");
    return;
  }
  if (robots > 0) {
    if (!addChasingRobots(k, *m, robots)) {
      state.SkipWithError("the level's first form is not the robot");
      return;
    }
    engine::VirtualInput::get().setAxis("Vertical", 0.4f);
    engine::VirtualInput::get().setAxis("Horizontal", 0.3f);  // walks in a wide circle
    for (int i = 0; i < 30; ++i) k.world->frame(kFrame);
  }

  engine::FrameProfile profile;
  k.world->profile = &profile;
  double frames = 0, wall = 0;
  for (auto _ : state) {
    wall += timedFrame(*k.world);
    frames += 1;
  }
  k.world->profile = nullptr;
  bench_support::reportLayers(state, profile, frames);
  state.counters["frame_ms"] = wall / std::max(1.0, frames);
  if (robots > 0) {
    int chasing = 0;
    for (auto* shooter : k.world->findObjectsOfType<kelda::Kelda_EnemyRobotShooter>())
      chasing += shooter->playerTarget ? 1 : 0;
    state.counters["chasing"] = chasing;
  }
  state.counters["lost"] = m->gameOver ? 1 : 0;
}
BENCHMARK(BM_KeldaLevelCostByLayer)
    ->ArgsProduct({benchmark::CreateDenseRange(1, 12, 1), {0}})
    ->Args({7, 8})
    ->Args({8, 8})
    ->ArgNames({"level", "robots"})
    ->Iterations(600)
    ->Unit(benchmark::kMillisecond);

}  // namespace
