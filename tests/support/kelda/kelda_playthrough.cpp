#include "tests/support/kelda/kelda_playthrough.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "engine/core/world.hpp"
#include "engine/data/scene_manager.hpp"
#include "engine/input/virtual_input.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/ui_system.hpp"
#include "game/kelda/kelda_forms.hpp"
#include "game/kelda/kelda_game_manager.hpp"
#include "game/kelda/kelda_ui_manager.hpp"
#include "game/kelda/player/kelda_player_controller.hpp"
#include "game/launch/catalogue.hpp"

namespace kelda_test {

namespace {

constexpr size_t kWinPanel = 1, kLosePanel = 2;  // in Kelda_UIManager's UIScreens
constexpr long long kThrottleFinger = 7;  // a touch of its own, apart from the mouse (0)
constexpr float kRudderSlack = 3;        // degrees off course the ship sails on without turning
constexpr float kAimSlack = 1.5f;        // degrees off the target the robot fires at it
constexpr float kLookDeadZone = 0.27f;   // just past the look stick's dead zone (0.25)

}  // namespace

kelda::Kelda_GameManager* KeldaLevel::manager() { return kelda::Kelda_GameManager::instance; }

KeldaLevel::KeldaLevel() : MissionLevel({kWinPanel, kLosePanel}) {}

void KeldaLevel::preset(const playtest::PlaythroughOptions& options) {
  launch::keys::Kelda2_OpenSelectedLevel.set(options.level);
}

bool KeldaLevel::load(engine::World& world, const playtest::PlaythroughOptions& options) {
  // The bundle's folder stands in for the downloaded bundle, mounted over the core content.
  bundle_ = std::make_shared<engine::DirectorySource>(std::filesystem::path(VONT_SOURCE_DIR) / "content" / "kelda");
  engine::Content::get().mount(bundle_);
  // The level scene by name, as the loaded bundle lists it: the menu and the next-level button load it so.
  auto& scenes = world.system<engine::SceneManager>();
  const std::string level(launch::scenes::Kelda_GamePlay);
  scenes.addScene({level, "scenes/kelda_gameplay.json", "kelda"});
  return scenes.loadNow(options.fromMenu ? "scenes/kelda_main_menu.json" : level, "start");
}

void KeldaLevel::unload() {
  if (bundle_) engine::Content::get().unmount(*bundle_);
  bundle_.reset();
}

void KeldaLevel::useMenu(playtest::Playthrough& play) {
  // The menu opens on the level selection: the page arrow until the level's page shows, then its button.
  if (play.now() - lastMenuTap_ < 0.5) return;
  const int level = play.options().level;
  char button[80];
  std::snprintf(button, sizeof button, "Canvas/LevelSelection/LevelPages/Page%d/Level%02d", level / 3, level + 1);
  for (const char* path : {static_cast<const char*>(button), "Canvas/LevelSelection/NextPage"})
    if (playtest::tapPath(play.world(), path)) {
      lastMenuTap_ = play.now();
      return;
    }
}

std::vector<engine::SceneObject*> KeldaLevel::transformButtons() const {
  auto* m = manager();
  if (!m) return {};
  return {m->robToFordBtn.get(), m->fordToRobBtn.get(), m->robToGTRBtn.get(), m->gtrToRobBtn.get()};
}

bool KeldaLevel::skill(playtest::Playthrough& play, std::set<std::string>& buttons) {
  return aim(buttons) || sail(play, buttons);
}

namespace {

// A stick push that turns by about `error` degrees: past the look's dead zone, stronger when far off.
float lookPush(float error) {
  if (std::abs(error) < kAimSlack * 0.5f) return 0;
  return std::copysign(kLookDeadZone + std::min(1 - kLookDeadZone, std::abs(error) / 25), error);
}

// True when nothing solid stands between the camera and the target (its own
// colliders and the ground at its foot apart).
bool inSight(engine::SceneObject& camera, engine::SceneObject& target) {
  auto* world = camera.world();
  if (!world) return true;
  const engine::vec3 from = camera.position(), to = target.position();
  engine::RaycastHit hit;
  if (!world->system<engine::PhysicsWorld>().linecast(from, to, &hit, engine::kDefaultRaycastLayers,
                                                      engine::QueryTriggers::ignore))
    return true;
  for (const engine::SceneObject* o = hit.object.get(); o; o = o->parent())
    if (o == &target) return true;
  return hit.distance > glm::distance(from, to) - 1.5f;
}

}  // namespace

bool KeldaLevel::aim(std::set<std::string>& buttons) {
  engine::SceneObject* robot = player();
  engine::SceneObject* goal = objective();
  auto* controller = robot ? robot->get<kelda::Kelda_PlayerController>() : nullptr;
  if (!controller || !goal || !robot->activeInHierarchy()) return false;
  std::vector<engine::SceneObject*> targets;
  const std::string_view tags[] = {launch::tags::ShootTarget, launch::tags::Enemy};  // boards and walking robots
  playtest::collectTagged(goal, tags, targets);
  engine::SceneObject* target = playtest::nearest(targets, robot->position());
  if (!target) {
    // Nothing to shoot: out of the shooting mode (AIM again), where the joystick steers the walk.
    if (!controller->shootingMode) return false;
    playtest::tapButtonIn(controller->shootingModeBtn.get());
    return true;
  }
  // Something in the way (a container between the robot and the board): out of
  // the shooting mode and on foot towards it, until the board is in sight.
  if (engine::SceneObject* camera = controller->mainCam.get(); camera && !inSight(*camera, *target)) {
    if (controller->shootingMode) {
      playtest::tapButtonIn(controller->shootingModeBtn.get());
      return true;
    }
    return false;
  }
  // Out of the shooting mode: its button (AIM), standing still.
  if (!controller->shootingMode) {
    playtest::tapButtonIn(controller->shootingModeBtn.get());
    return true;
  }
  // The shoulder camera turns by the right stick ("Joystick Look X/Y"); the body follows it.
  engine::SceneObject* camera = controller->mainCam.get();
  if (!camera) return false;
  const engine::vec3 to = target->position() - camera->position();
  const float yawError = playtest::turnAngle(camera->forward(), to);
  const float pitchNow = glm::degrees(std::asin(std::clamp(camera->forward().y, -1.0f, 1.0f)));
  const float pitchWanted = glm::degrees(std::atan2(to.y, glm::length(engine::vec2(to.x, to.z))));
  auto& in = engine::VirtualInput::get();
  in.setAxis("Joystick Look X", lookPush(yawError));
  in.setAxis("Joystick Look Y", lookPush(pitchWanted - pitchNow));
  if (std::abs(yawError) < kAimSlack && std::abs(pitchWanted - pitchNow) < kAimSlack * 2) buttons.insert("FireBullets");
  return true;
}

bool KeldaLevel::sail(playtest::Playthrough& play, std::set<std::string>& buttons) {
  engine::SceneObject* ship = player();
  engine::SceneObject* goal = objective();
  if (!ship || !goal || !kelda::isShip(ship)) return false;
  // Full throttle: a finger pressed near the right end of the slider's track and lifted.
  auto* m = manager();
  engine::Slider* throttle = m && m->uiMan ? m->uiMan->shipAccelSlider.get() : nullptr;
  if (throttle && throttle->value < 0.5f) {
    auto& ui = engine::UiSystem::of(play.world());
    for (const engine::UiNode& node : ui.layout())
      if (node.object == &throttle->object()) {
        const engine::vec2 at{node.rect.min.x + node.rect.size().x * 0.95f, node.rect.min.y + node.rect.size().y * 0.5f};
        ui.pointer(engine::UiSystem::PointerKind::down, at, kThrottleFinger);
        ui.pointer(engine::UiSystem::PointerKind::up, at, kThrottleFinger);
      }
  }
  // The rudder toward the nearest shown part of the objective (the next ring, the berth).
  engine::vec3 target = goal->position();
  float best = 1e9f;
  for (size_t i = 0; i < goal->childCount(); ++i)
    if (engine::SceneObject* c = goal->child(i); c->activeInHierarchy()) {
      const float d = playtest::flatDistance(c->position(), ship->position());
      if (d < best) {
        best = d;
        target = c->position();
      }
    }
  const float error = playtest::turnTo(playtest::headingOf(ship->forward()), playtest::headingOf(target - ship->position()));
  if (error > kRudderSlack) buttons.insert("Right");
  if (error < -kRudderSlack) buttons.insert("Left");
  return true;
}

int KeldaLevel::reward() const { return launch::keys::Kelda2_Reward.get(); }
int KeldaLevel::unlocked() const { return launch::keys::Kelda2_UnlockedLevels.get(); }

}  // namespace kelda_test
